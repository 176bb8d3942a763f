// The page's side of the web back end (platform/web): the canvas painter for the game's draw list,
// WebAudio, vibration and links, the analytics list, and window.orvex for tests. Loaded first;
// loader.js then fetches the game and runs its script (<name>.js), which reads the Module set up here.
'use strict';

(function () {
  const REFERENCE_WIDTH = 1080;
  const BARS = 'rgb(8,10,26)';
  // The game's name (its files' names) and its font's family; the site maker writes them in.
  const NAME = '@NAME@';
  const FONT_FAMILY = NAME;
  const MAX_VOICES = 24;
  // A touch phone held sideways (as #turn in index.html).
  const SIDEWAYS = '(orientation: landscape) and (pointer: coarse) and (max-height: 500px)';
  const ANALYTICS_KEPT = 1000;

  // Opcodes of the packed frame, as WebRenderer writes them.
  const OP_RECT = 0, OP_ROUNDED_RECT = 1, OP_ELLIPSE = 2, OP_POLYGON = 3, OP_TEXT = 4, OP_CLIP_PUSH = 5,
    OP_CLIP_POP = 6;
  const HEADER = 8;

  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d', { alpha: false });
  const decoder = new TextDecoder('utf-8');

  // Colour texts are made once: a frame names the same few colours hundreds of times.
  const styles = new Map();
  function css(buffer, at) {
    const channel = (value) => Math.round(Math.min(Math.max(value, 0), 1) * 255);
    const r = channel(buffer[at]), g = channel(buffer[at + 1]), b = channel(buffer[at + 2]);
    const alpha = Math.round(Math.min(Math.max(buffer[at + 3], 0), 1) * 1000);
    const key = ((r * 256 + g) * 256 + b) * 1001 + alpha;
    let style = styles.get(key);
    if (style === undefined) {
      style = `rgba(${r},${g},${b},${alpha / 1000})`;
      if (styles.size > 4096) styles.clear();
      styles.set(key, style);
    }
    return style;
  }

  function sameColor(buffer, a, b) {
    return buffer[a] === buffer[b] && buffer[a + 1] === buffer[b + 1] && buffer[a + 2] === buffer[b + 2] &&
      buffer[a + 3] === buffer[b + 3];
  }

  function roundedRectPath(ctx, x, y, w, h, radius) {
    const r = Math.max(0, Math.min(radius, w / 2, h / 2));
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  }

  // One shape from its operands at i. The outline is a band inside the shape (for a polygon a stroke
  // twice as wide, clipped to it).
  // Adds the shape's outline to the current path; false when it has no area.
  function shapePath(ctx, f, i, op) {
    const x = f[i], y = f[i + 1], w = f[i + 2], h = f[i + 3];
    if (op === OP_POLYGON) {
      const count = f[i + 18];
      if (count < 3) return false;
      const first = i + 19, last = first + 2 * count;
      ctx.moveTo(f[first], f[first + 1]);
      for (let k = first + 2; k < last; k += 2) ctx.lineTo(f[k], f[k + 1]);
      ctx.closePath();
      return true;
    }
    if (!(w > 0 && h > 0)) return false;
    if (op === OP_RECT) ctx.rect(x, y, w, h);
    else if (op === OP_ROUNDED_RECT) roundedRectPath(ctx, x, y, w, h, f[i + 4]);
    else ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
    return true;
  }

  function hasOutline(f, i) {
    return f[i + 17] > 0 && f[i + 16] > 0;
  }

  function drawShape(ctx, f, i, op) {
    const x = f[i], y = f[i + 1], w = f[i + 2], h = f[i + 3], radius = f[i + 4];
    const top = i + 5, bottom = i + 9, outline = i + 13, thickness = f[i + 17];
    ctx.beginPath();
    if (!shapePath(ctx, f, i, op)) return;
    if (sameColor(f, top, bottom)) {
      ctx.fillStyle = css(f, top);
    } else {
      const gradient = ctx.createLinearGradient(0, y, 0, y + Math.max(h, 1e-3));
      gradient.addColorStop(0, css(f, top));
      gradient.addColorStop(1, css(f, bottom));
      ctx.fillStyle = gradient;
    }
    ctx.fill();
    if (hasOutline(f, i)) {
      ctx.strokeStyle = css(f, outline);
      ctx.lineJoin = 'miter';
      if (op === OP_POLYGON) {
        ctx.save();
        ctx.clip();
        ctx.lineWidth = 2 * thickness;
        ctx.stroke();
        ctx.restore();
      } else {
        // The band is a stroke along the shape drawn in by half the band: no clip to set, and the
        // same picture in a layer as on the canvas.
        const band = Math.min(thickness, w / 2, h / 2), half = band / 2;
        ctx.beginPath();
        if (op === OP_RECT) ctx.rect(x + half, y + half, w - band, h - band);
        else if (op === OP_ROUNDED_RECT) {
          const outer = Math.max(0, Math.min(radius, w / 2, h / 2));
          roundedRectPath(ctx, x + half, y + half, w - band, h - band, Math.max(0, outer - half));
        } else ctx.ellipse(x + w / 2, y + h / 2, w / 2 - half, h / 2 - half, 0, 0, 2 * Math.PI);
        ctx.lineWidth = band;
        ctx.stroke();
      }
    }
  }

  // Setting a font makes the canvas parse it: only a change of size sets it. A restore() may bring
  // back another font, so every restore forgets the one set.
  function setFont(ctx, size) {
    if (ctx.orvexFontSize === size) return;
    ctx.font = `bold ${size}px ${FONT_FAMILY}, sans-serif`;
    ctx.orvexFontSize = size;
  }
  function restore(ctx) {
    ctx.restore();
    ctx.orvexFontSize = undefined;
  }

  const metricsCache = new Map();
  // Ascent and descent of the font at a size, as the font itself gives them (not the text's ink).
  function fontMetrics(ctx, size) {
    let metrics = metricsCache.get(size);
    if (!metrics) {
      const measured = ctx.measureText('Hg');
      const ascent = measured.fontBoundingBoxAscent || size * 0.928;
      const descent = measured.fontBoundingBoxDescent || size * 0.236;
      metrics = { ascent, descent };
      if (metricsCache.size > 256) metricsCache.clear();
      metricsCache.set(size, metrics);
    }
    return metrics;
  }

  // One text run; returns the index after its operands. Lines stack one font height apart and the
  // block sits in its rect as aligned, as the desktop's text painter does.
  function drawText(ctx, f, i, strings) {
    const x = f[i], y = f[i + 1], w = f[i + 2], h = f[i + 3], size = f[i + 4];
    const color = i + 5, horizontal = f[i + 9], vertical = f[i + 10], shadow = f[i + 11] > 0;
    const shadowColor = i + 12, dx = f[i + 16], dy = f[i + 17], offset = f[i + 18], length = f[i + 19];
    i += 20;
    if (length <= 0 || f[color + 3] <= 0 || size <= 0) return i;
    const text = decoder.decode(strings.subarray(offset, offset + length));
    setFont(ctx, size);
    const { ascent, descent } = fontMetrics(ctx, size);
    const lines = text.split('\n');
    const lineSkip = ascent + descent;
    const block = lineSkip * lines.length;
    let top = y;
    if (vertical === 1) top += (h - block) / 2;
    else if (vertical === 2) top += h - block;
    let anchor = x;
    ctx.textAlign = 'left';
    if (horizontal === 1) {
      anchor = x + w / 2;
      ctx.textAlign = 'center';
    } else if (horizontal === 2) {
      anchor = x + w;
      ctx.textAlign = 'right';
    }
    ctx.textBaseline = 'alphabetic';
    const withShadow = shadow && f[shadowColor + 3] > 0;
    const shadowStyle = withShadow ? css(f, shadowColor) : null;
    const style = css(f, color);
    lines.forEach((line, k) => {
      if (!line) return;
      const baseline = top + k * lineSkip + ascent;
      if (withShadow) {
        ctx.fillStyle = shadowStyle;
        ctx.fillText(line, anchor + dx, baseline + dy);
      }
      ctx.fillStyle = style;
      ctx.fillText(line, anchor, baseline);
    });
    return i;
  }

  // One command of a frame at operand index `at`; the shapes and texts only.
  function drawCommand(ctx, f, op, at, strings) {
    if (op === OP_TEXT) drawText(ctx, f, at, strings);
    else drawShape(ctx, f, at, op);
  }

  // The frame's commands, walked once: opcode, where the operands start and end, a weight (what
  // drawing it costs, roughly) and two hashes of what it draws. A text's place in the string blob
  // is left out of its hashes (it moves when an earlier text changes), its bytes are in.
  const commands = { count: 0, op: [], at: [], weight: [], hash: [], check: [] };
  function scanFrame(f, strings) {
    const words = new Uint32Array(f.buffer, f.byteOffset, f.length);
    let n = 0;
    for (let i = HEADER; i < f.length;) {
      const op = f[i], at = i + 1;
      let end, weight = 0;
      if (op <= OP_POLYGON) {
        end = at + 18 + (op === OP_POLYGON ? 1 + 2 * f[at + 18] : 0);
        weight = sameColor(f, at + 5, at + 9) ? 1 : 2;
      } else if (op === OP_TEXT) {
        end = at + 20;
        weight = 4;
      } else if (op === OP_CLIP_PUSH) {
        end = at + 4;
      } else if (op === OP_CLIP_POP) {
        end = at;
      } else {
        console.error(`${NAME}: unknown draw opcode ${op} at ${i}; the rest of the frame is skipped`);
        break;
      }
      if (!(end <= f.length)) {
        console.error(`${NAME}: the draw command at ${i} runs past the frame; the rest of the frame is skipped`);
        break;
      }
      let hash = 0x811c9dc5, check = 0x2545f491;
      const hashed = op === OP_TEXT ? at + 18 : end;
      for (let k = i; k < hashed; ++k) {
        hash = Math.imul(hash ^ words[k], 16777619);
        check = Math.imul(check ^ words[k], 0x5bd1e995) ^ (check >>> 15);
      }
      if (op === OP_TEXT) {
        for (let k = f[at + 18], last = k + f[at + 19]; k <= last; ++k) {
          const word = k < last ? strings[k] : words[at + 19];
          hash = Math.imul(hash ^ word, 16777619);
          check = Math.imul(check ^ word, 0x5bd1e995) ^ (check >>> 15);
        }
      }
      commands.op[n] = op;
      commands.at[n] = at;
      commands.weight[n] = weight;
      commands.hash[n] = hash;
      commands.check[n] = check;
      ++n;
      i = end;
    }
    commands.count = n;
  }

  // Cached layers. What stays the same from frame to frame (the HUD, a popup at rest, a world that
  // does not move) is drawn once into a layer of its own and then copied in its place. The draw list
  // alone decides: a run of commands that were all in the last frame, and came as the same run
  // there, is drawn into a layer when drawing it costs enough; a layer no frame has used for a while
  // is let go, and so are the oldest when the layers grow too big.
  const LAYER_MIN_WEIGHT = 4;     // a text weighs 4, a gradient 2, any other shape 1
  const LAYER_IDLE_FRAMES = 120;
  const LAYER_FRAMES_OF_PIXELS = 3;
  const layers = new Map();       // run key -> { canvas, x, y, width, height, pixels, used }
  // layered false draws every command, for a test's comparison; made counts the layers made.
  const painter = { layered: true, made: 0 };
  let layerScale = 0;
  let layerPixels = 0;
  let frameNumber = 0;
  let lastCommands = new Set();   // the hashes of the last frame's commands
  let lastRuns = new Set();       // the keys of its runs worth a layer

  const measure = document.createElement('canvas').getContext('2d');

  // The reference-pixel box a command may paint, a little wider for the edges' smoothing.
  function commandBox(f, op, at, strings, box) {
    let left = f[at], top = f[at + 1], right = left + f[at + 2], bottom = top + f[at + 3];
    if (op === OP_TEXT) {
      const size = f[at + 4], horizontal = f[at + 9];
      const lines = decoder.decode(strings.subarray(f[at + 18], f[at + 18] + f[at + 19])).split('\n');
      setFont(measure, size);
      const { ascent, descent } = fontMetrics(measure, size);
      const widest = Math.max(...lines.map((line) => measure.measureText(line).width));
      const anchor = horizontal === 1 ? (left + right) / 2 : horizontal === 2 ? right : left;
      const from = horizontal === 1 ? anchor - widest / 2 : horizontal === 2 ? anchor - widest : anchor;
      // However the block is aligned, it lies between these; glyphs may reach a little past the lines.
      const block = (ascent + descent) * lines.length;
      left = Math.min(left, from);
      right = Math.max(right, from + widest);
      top = Math.min(top, bottom - block) - size * 0.25;
      bottom = Math.max(bottom, f[at + 1] + block) + size * 0.25;
      if (f[at + 11] > 0) {
        left = Math.min(left, left + f[at + 16]);
        right = Math.max(right, right + f[at + 16]);
        top = Math.min(top, top + f[at + 17]);
        bottom = Math.max(bottom, bottom + f[at + 17]);
      }
    }
    box[0] = Math.min(box[0], left - 2);
    box[1] = Math.min(box[1], top - 2);
    box[2] = Math.max(box[2], right + 2);
    box[3] = Math.max(box[3], bottom + 2);
  }

  // A canvas element, not an OffscreenCanvas: Chromium smooths clipped edges differently on those,
  // and a layer must look just like the commands it stands for.
  function newCanvas(width, height) {
    const made = document.createElement('canvas');
    made.width = width;
    made.height = height;
    return made;
  }

  // The canvases of layers. Making one costs more than its drawing (its pixels are allocated at the
  // first use), and their memory, outside the script's heap, brings on a full garbage collection in
  // some later frame: so a dropped layer's canvas is kept for the next, and a few canvases as big as
  // the frame are made while the page loads (and again after the screen changes size, between
  // frames), enough for the HUD, the stage behind a popup's dim and the popup, a layer each.
  // A layer takes the smallest spare canvas it fits in without wasting most of it, and draws in its
  // corner.
  const POOL_FULL_CANVASES = 3;
  const POOL_FULL_KEPT = POOL_FULL_CANVASES + 1;
  const POOL_FRAMES_OF_SMALL = 1;  // the smaller spare canvases kept, in frames of pixels
  // made and madeFull count the canvases made for layers in frames (none of the warming's).
  const pool = { spare: [], made: 0, madeFull: 0, warming: false };
  const touchCanvas = newCanvas(1, 1).getContext('2d');

  // A full canvas holds any layer: the frame lies inside the page's canvas, whose size (one more for
  // the rounding up of the frame's edges) it takes.
  function fullSize() {
    return { width: canvas.width + 1, height: canvas.height + 1 };
  }
  function isFull(made) {
    const { width, height } = fullSize();
    return made.width === width && made.height === height;
  }

  // Its pixels allocated and drawn once, so that a frame's first use costs no more than any other.
  function touch(made) {
    const ctx = made.getContext('2d');
    ctx.clearRect(0, 0, made.width, made.height);
    touchCanvas.drawImage(made, 0, 0, 1, 1, 0, 0, 1, 1);
    return made;
  }

  function releaseCanvas(made) {
    made.width = 0;  // its pixels go now rather than at some later collection
    made.height = 0;
  }

  function returnCanvas(made) {
    const { width, height } = fullSize();
    let full = 0, small = 0;
    for (const kept of pool.spare) {
      if (isFull(kept)) ++full;
      else small += kept.width * kept.height;
    }
    const keep = isFull(made) ? full < POOL_FULL_KEPT
      : small + made.width * made.height <= POOL_FRAMES_OF_SMALL * width * height;
    if (keep) pool.spare.push(made);
    else releaseCanvas(made);
  }

  function takeCanvas(width, height) {
    let best = -1;
    for (let k = 0; k < pool.spare.length; ++k) {
      const made = pool.spare[k], pixels = made.width * made.height;
      if (made.width < width || made.height < height || pixels > 2 * width * height + 65536) continue;
      if (best < 0 || pixels < pool.spare[best].width * pool.spare[best].height) best = k;
    }
    if (best >= 0) return pool.spare.splice(best, 1)[0];
    ++pool.made;
    // None fits: a layer near the frame's size gets a full canvas, for the big layers to come.
    const full = fullSize();
    if (2 * width * height > full.width * full.height) {
      ++pool.madeFull;
      return newCanvas(full.width, full.height);
    }
    return newCanvas(width, height);
  }

  // The full canvases for the page's size, one a task so that no task runs long; spare big canvases
  // of an earlier size go.
  function warmPool() {
    if (pool.warming) return;
    const { width, height } = fullSize();
    const stale = pool.spare.filter((made) => !isFull(made) && 2 * made.width * made.height > width * height);
    stale.forEach(releaseCanvas);
    pool.spare = pool.spare.filter((made) => !stale.includes(made));
    if (pool.spare.filter(isFull).length >= POOL_FULL_CANVASES) return;
    pool.spare.push(touch(newCanvas(width, height)));
    pool.warming = true;
    setTimeout(() => {
      pool.warming = false;
      warmPool();
    }, 0);
  }
  let poolFor = '';  // the page canvas's size the pool was last warmed for

  // Draws commands [from, to) into a new layer at the frame's scale, in device pixels from the
  // frame's corner; null when they paint nothing inside the frame.
  function makeLayer(key, f, strings, from, to, scale) {
    const box = [Infinity, Infinity, -Infinity, -Infinity];
    for (let k = from; k < to; ++k) commandBox(f, commands.op[k], commands.at[k], strings, box);
    const x = Math.max(0, Math.floor(box[0] * scale)), y = Math.max(0, Math.floor(box[1] * scale));
    const width = Math.min(Math.ceil(REFERENCE_WIDTH * scale), Math.ceil(box[2] * scale)) - x;
    const height = Math.min(Math.ceil(f[7] * scale), Math.ceil(box[3] * scale)) - y;
    if (!(width > 0 && height > 0)) return null;
    const canvasOfLayer = takeCanvas(width, height);
    const ctx = canvasOfLayer.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, width, height);
    ctx.setTransform(scale, 0, 0, scale, -x, -y);
    // Drawn as the frame draws commands, batches and all, so a layer looks just like what it replaces.
    for (let k = from; k < to; ++k) drawBatched(ctx, f, commands.op[k], commands.at[k], strings);
    flushBatch(ctx);
    const layer = { canvas: canvasOfLayer, x, y, width, height, pixels: width * height, used: frameNumber };
    layers.set(key, layer);
    layerPixels += layer.pixels;
    ++painter.made;
    return layer;
  }

  function dropLayer(key, layer) {
    layers.delete(key);
    layerPixels -= layer.pixels;
    returnCanvas(layer.canvas);
  }

  function dropLayers(budget) {
    for (const [key, layer] of layers) {
      if (frameNumber - layer.used > LAYER_IDLE_FRAMES) dropLayer(key, layer);
    }
    // The map keeps the order layers were made in: the oldest go first, never one of this frame.
    for (const [key, layer] of layers) {
      if (layerPixels <= budget) break;
      if (layer.used !== frameNumber) dropLayer(key, layer);
    }
  }

  // Plain shapes in a row that share one solid colour become one path and one fill, as long as none
  // overlaps another of a see-through colour (where one fill would paint the overlap once).
  const batch = { count: 0, style: null, opaque: true, boxes: [] };
  function flushBatch(ctx) {
    if (batch.count === 0) return;
    ctx.fillStyle = batch.style;
    ctx.fill();
    batch.count = 0;
    batch.boxes.length = 0;
  }
  function drawBatched(ctx, f, op, at, strings) {
    if (op === OP_TEXT || !sameColor(f, at + 5, at + 9) || hasOutline(f, at)) {
      flushBatch(ctx);
      drawCommand(ctx, f, op, at, strings);
      return;
    }
    const style = css(f, at + 5), opaque = f[at + 8] >= 1;
    const x = f[at] - 1, y = f[at + 1] - 1, right = x + f[at + 2] + 2, bottom = y + f[at + 3] + 2;
    let joins = batch.count > 0 && style === batch.style;
    if (joins && !opaque) {
      const { boxes } = batch;
      for (let k = 0; k < boxes.length && joins; k += 4) {
        joins = x >= boxes[k + 2] || right <= boxes[k] || y >= boxes[k + 3] || bottom <= boxes[k + 1];
      }
    }
    if (!joins) {
      flushBatch(ctx);
      ctx.beginPath();
      batch.style = style;
    }
    if (!shapePath(ctx, f, at, op)) return;
    batch.count += 1;
    if (!opaque) batch.boxes.push(x, y, right, bottom);
  }

  // Paints the scanned commands, runs worth a layer from their layers; the transform is the frame's
  // (scale, then the whole-pixel offset tx, ty).
  function paintCommands(ctx, f, strings, scale, tx, ty) {
    if (scale !== layerScale) {
      for (const [key, layer] of layers) dropLayer(key, layer);
      layerScale = scale;
    }
    // One layer made a frame at most: a run that waits for its layer is drawn command by command.
    let made = false;
    const seen = new Set(), runs = new Set();
    const { op, at, weight, hash, check, count } = commands;
    let clips = 0;
    for (let k = 0; k < count;) {
      if (op[k] === OP_CLIP_PUSH) {
        flushBatch(ctx);
        ctx.save();
        ctx.beginPath();
        ctx.rect(f[at[k]], f[at[k] + 1], f[at[k] + 2], f[at[k] + 3]);
        ctx.clip();
        ++clips;
        ++k;
        continue;
      }
      if (op[k] === OP_CLIP_POP) {
        flushBatch(ctx);
        if (clips > 0) {
          restore(ctx);
          --clips;
        }
        ++k;
        continue;
      }
      let end = k, heft = 0, first = 0x811c9dc5, second = 0x2545f491;
      while (end < count && op[end] <= OP_TEXT && lastCommands.has(hash[end])) {
        heft += weight[end];
        first = Math.imul(first ^ hash[end], 16777619);
        second = Math.imul(second ^ check[end], 0x5bd1e995) ^ (second >>> 15);
        ++end;
      }
      let layer = null;
      if (heft >= LAYER_MIN_WEIGHT && painter.layered) {
        const key = `${first}:${second}:${end - k}`;
        runs.add(key);
        layer = layers.get(key);
        const making = !layer && !made && lastRuns.has(key);
        if (layer || making) flushBatch(ctx);  // the batch so far belongs to this canvas
        if (making) {
          layer = makeLayer(key, f, strings, k, end, scale);
          made = layer !== null;
        }
        if (layer) {
          layer.used = frameNumber;
          ctx.setTransform(1, 0, 0, 1, tx, ty);
          ctx.drawImage(layer.canvas, 0, 0, layer.width, layer.height, layer.x, layer.y, layer.width, layer.height);
          ctx.setTransform(scale, 0, 0, scale, tx, ty);
        }
      }
      for (end = Math.max(end, k + 1); k < end; ++k) {
        seen.add(hash[k]);
        if (!layer) drawBatched(ctx, f, op[k], at[k], strings);
      }
    }
    flushBatch(ctx);
    while (clips-- > 0) restore(ctx);
    lastCommands = seen;
    lastRuns = runs;
    dropLayers(LAYER_FRAMES_OF_PIXELS * REFERENCE_WIDTH * f[7] * scale * scale);
    ++frameNumber;
  }

  // True when the first command is an opaque rect over the whole frame: then the frame needs no
  // clearing, only the bars do.
  function coversFrame(f) {
    if (commands.count === 0 || commands.op[0] !== OP_RECT) return false;
    const at = commands.at[0];
    return f[at] <= 0 && f[at + 1] <= 0 && f[at] + f[at + 2] >= REFERENCE_WIDTH &&
      f[at + 1] + f[at + 3] >= f[7] && f[at + 8] >= 1 && f[at + 12] >= 1;
  }

  // How long the last frames took to paint (milliseconds of script time), for the tests' figures.
  const DRAW_TIMES_KEPT = 240;
  const drawTimes = [];
  let framesDrawn = 0;

  function drawFrame(f, strings) {
    const began = performance.now();
    const ctx = context;
    const width = f[0], height = f[1], scale = f[2], offsetX = f[3], offsetY = f[4];
    // The frame is 1080 reference pixels wide and as tall as the screen's shape asks (f[7]).
    const frameWidth = REFERENCE_WIDTH * scale, frameHeight = f[7] * scale;
    // Whole device pixels, so that layers copy sharp.
    const tx = Math.round(offsetX + f[5] * scale), ty = Math.round(offsetY + f[6] * scale);
    scanFrame(f, strings);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = BARS;
    if (coversFrame(f) && tx === Math.round(offsetX) && ty === Math.round(offsetY)) {
      ctx.fillRect(0, 0, width, offsetY);
      ctx.fillRect(0, offsetY + frameHeight, width, height - offsetY - frameHeight);
      ctx.fillRect(0, offsetY, offsetX, frameHeight);
      ctx.fillRect(offsetX + frameWidth, offsetY, width - offsetX - frameWidth, frameHeight);
    } else {
      ctx.fillRect(0, 0, width, height);
    }
    ctx.save();
    // Nothing draws over the bars, not even a shaken frame.
    ctx.beginPath();
    ctx.rect(offsetX, offsetY, frameWidth, frameHeight);
    ctx.clip();
    ctx.setTransform(scale, 0, 0, scale, tx, ty);
    paintCommands(ctx, f, strings, scale, tx, ty);
    restore(ctx);
    if (framesDrawn++ === 0) {
      window.OrvexLoader.started();
      reportTurn();
    }
    // The screen changed size: new full canvases, between frames.
    if (poolFor !== `${canvas.width}x${canvas.height}`) {
      poolFor = `${canvas.width}x${canvas.height}`;
      setTimeout(warmPool, 0);
    }
    drawTimes.push(performance.now() - began);
    if (drawTimes.length > DRAW_TIMES_KEPT) drawTimes.shift();
  }

  // WebAudio. Browsers let a page make sound only after a touch, click or key, so the context is
  // resumed on the first of those; anything played before is not heard. Making a context can take a
  // quarter of a second on a slow phone, so it is made while the page loads (it waits, suspended)
  // and the touch only resumes it; the clips become sound buffers one at a time in idle moments (the
  // music first). So the frame under the first touch is not held up.
  const audio = {
    context: null,
    clips: new Map(),
    buffers: new Map(),
    voices: [],
    musicId: 0,
    musicSource: null,

    // True when there is a context.
    prepareContext() {
      if (audio.context) return true;
      const AudioContextType = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextType) return false;
      audio.context = new AudioContextType();
      audio.prepareLater();
      return true;
    },
    unlock() {
      try {
        if (!audio.prepareContext()) return;
        if (audio.context.state === 'suspended') audio.context.resume().then(() => audio.startMusic(), () => {});
        else audio.startMusic();
        audio.prepareLater();
      } catch (error) {
        console.error(`${NAME}: sound is off:`, error);
      }
    },
    preparing: false,
    prepareLater() {
      if (audio.preparing || !audio.context) return;
      audio.preparing = true;
      const later = window.requestIdleCallback ? (work) => requestIdleCallback(work, { timeout: 200 })
        : (work) => setTimeout(work, 0);
      later(() => {
        audio.preparing = false;
        const next = audio.clips.has(audio.musicId) && !audio.buffers.has(audio.musicId) ? audio.musicId
          : [...audio.clips.keys()].find((id) => !audio.buffers.has(id));
        if (next === undefined) return;
        audio.buffer(next);
        if (next === audio.musicId) audio.startMusic();
        audio.prepareLater();
      });
    },
    running() { return audio.context !== null && audio.context.state === 'running'; },
    add(id, samples, sampleRate) {
      audio.clips.set(id, { samples, sampleRate });
      audio.prepareLater();
    },
    drop(id) {
      audio.clips.delete(id);
      audio.buffers.delete(id);
    },
    buffer(id) {
      let buffer = audio.buffers.get(id);
      const clip = audio.clips.get(id);
      if (!buffer && clip) {
        buffer = audio.context.createBuffer(1, clip.samples.length, clip.sampleRate);
        buffer.copyToChannel(clip.samples, 0);
        audio.buffers.set(id, buffer);
      }
      return buffer;
    },
    source(id, loop) {
      const buffer = audio.buffer(id);
      if (!buffer) return null;
      const source = audio.context.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      source.connect(audio.context.destination);
      source.start();
      return source;
    },
    play(id) {
      if (!audio.running()) return;
      // Beyond this many at once the oldest stops, so a burst cannot pile up.
      if (audio.voices.length >= MAX_VOICES) audio.voices.shift().stop();
      const source = audio.source(id, false);
      if (!source) return;
      audio.voices.push(source);
      source.onended = () => {
        const at = audio.voices.indexOf(source);
        if (at >= 0) audio.voices.splice(at, 1);
      };
    },
    music(id) {
      audio.musicId = id;
      if (audio.musicSource) audio.musicSource.stop();
      audio.musicSource = null;
      audio.startMusic();
    },
    // Once its buffer is made (prepareLater starts it when it is not).
    startMusic() {
      if (!audio.musicId || audio.musicSource || !audio.running()) return;
      if (audio.buffers.has(audio.musicId)) audio.musicSource = audio.source(audio.musicId, true);
      else audio.prepareLater();
    },
  };
  for (const type of ['pointerdown', 'touchend', 'mousedown', 'keydown']) {
    window.addEventListener(type, audio.unlock, { capture: true, passive: true });
  }

  function vibrate() {
    if (typeof navigator.vibrate !== 'function') return false;
    try {
      return navigator.vibrate(60);
    } catch (error) {
      return false;
    }
  }

  // Only web addresses leave the page, in a new tab that cannot reach back to the game.
  function openURL(url) {
    if (!/^https?:\/\//i.test(url)) return false;
    const tab = window.open(url, '_blank');
    if (!tab) return false;
    tab.opener = null;
    return true;
  }

  const analytics = [];
  function analyticsLine(line) {
    console.info('[analytics]', line);
    analytics.push(line);
    if (analytics.length > ANALYTICS_KEPT) analytics.splice(0, analytics.length - ANALYTICS_KEPT);
  }

  // The game cannot go on: the loading screen comes back with the reason and a retry.
  function fatal(message) {
    window.OrvexLoader.fail(message);
  }

  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // A portrait game on a phone held sideways would be letterboxed to a third of its size, its controls
  // too small to touch: the page's message asks to turn the phone (index.html shows it for the same
  // query) and the game waits behind it until the phone is upright again.
  const sideways = window.matchMedia(SIDEWAYS);
  function reportTurn() {
    if (framesDrawn > 0 && typeof Module._orvex_page_turned === 'function') Module._orvex_page_turned(sideways.matches ? 1 : 0);
  }
  sideways.addEventListener('change', reportTurn);

  // The safe area (env(safe-area-inset-*)) in CSS pixels, as the probe in index.html pads itself with.
  // Read every frame: a rotation changes it, and an unchanged style is answered from the cache.
  const safeAreaProbe = document.getElementById('safe-area');
  function safeArea() {
    const style = safeAreaProbe ? getComputedStyle(safeAreaProbe) : null;
    const inset = (side) => (style ? parseFloat(style.getPropertyValue(`padding-${side}`)) || 0 : 0);
    return { top: inset('top'), right: inset('right'), bottom: inset('bottom'), left: inset('left') };
  }

  window.OrvexHost = { canvas, drawFrame, drawTimes, layers, pool, painter, audio, vibrate, openURL, analyticsLine, fatal, safeArea };

  let ready = false;
  // The game answers once it has drawn its first frame: it may come up over several refreshes after
  // its main has run.
  const live = () => ready && framesDrawn > 0;
  function withText(text, call) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    try {
      Module.stringToUTF8(text, pointer, size);
      return call(pointer);
    } finally {
      Module._free(pointer);
    }
  }

  // For tests: the simulator's state line and the on-page rect of a named control (CSS pixels).
  window.orvex = {
    analytics,
    get ready() { return live(); },
    state() {
      if (!live()) return null;
      return JSON.parse(Module.UTF8ToString(Module._orvex_state()));
    },
    // The live stage's hazards and the ball in world units, for a test's bot (null before a stage).
    hazards() {
      if (!live()) return null;
      return JSON.parse(Module.UTF8ToString(Module._orvex_hazards()));
    },
    controlRect(name) {
      if (!live()) return null;
      return JSON.parse(withText(String(name), (pointer) => Module.UTF8ToString(Module._orvex_control_rect(pointer))));
    },
  };

  // ---- Text entry (platform/web/WebTextInput.cpp) ----------------------------------------------------
  // While a text field of the game has the focus, the hidden #text-entry input holds its text over the
  // field's place, so a phone opens its keyboard and types into it, completion and all; every change goes
  // back whole (the text and the caret as a byte offset), Enter as a submit and Escape or leaving the
  // input as a dismiss. A tap that lands on a field focuses the input inside the touch's own handler,
  // the one place from which a phone opens its keyboard.
  (function () {
    const input = document.getElementById('text-entry');
    if (!input) return;
    const FOCUS_GRACE_MS = 500;
    const encoder = new TextEncoder();
    let active = false;
    let graceTimer = 0;
    let sent = null;  // the text and caret the game last heard of

    const byteOffset = (text, index) => encoder.encode(text.slice(0, index)).length;
    const indexAt = (text, offset) => decoder.decode(encoder.encode(text).subarray(0, offset)).length;

    function show(text, caret, x, y, width, height) {
      Object.assign(input.style, { left: `${x}px`, top: `${y}px`, width: `${width}px`, height: `${height}px` });
      if (input.value !== text) input.value = text;
      const at = indexAt(text, caret);
      if (input.selectionStart !== at || input.selectionEnd !== at) input.setSelectionRange(at, at);
      sent = { text, caret };
    }
    function report() {
      if (!active) return;
      const text = input.value;
      const caret = byteOffset(text, input.selectionEnd === null ? text.length : input.selectionEnd);
      if (sent && sent.text === text && sent.caret === caret) return;
      sent = { text, caret };
      withText(text, (pointer) => Module._orvex_text_entry_changed(pointer, caret));
    }
    function focusIfOnField(x, y) {
      if (!live() || !Module._orvex_text_field_at(x, y)) return;
      input.focus({ preventScroll: true });
      clearTimeout(graceTimer);
      // No field took the keyboard after all: put it away again.
      graceTimer = setTimeout(() => { if (!active) input.blur(); }, FOCUS_GRACE_MS);
    }

    input.addEventListener('input', report);
    input.addEventListener('keyup', report);  // caret keys move the caret without an input event
    input.addEventListener('keydown', (event) => {
      if (!active || event.isComposing) return;
      if (event.key === 'Enter') {
        event.preventDefault();
        Module._orvex_text_entry_submitted();
      } else if (event.key === 'Escape') {
        Module._orvex_text_entry_dismissed();
      }
    });
    input.addEventListener('blur', () => { if (active) Module._orvex_text_entry_dismissed(); });
    canvas.addEventListener('touchend', (event) => {
      for (const touch of event.changedTouches) focusIfOnField(touch.clientX, touch.clientY);
    }, { capture: true, passive: true });
    canvas.addEventListener('mouseup', (event) => {
      if (event.button === 0) focusIfOnField(event.clientX, event.clientY);
    }, { capture: true, passive: true });

    window.OrvexHost.textEntry = {
      start(text, caret, x, y, width, height) {
        active = true;
        clearTimeout(graceTimer);
        show(text, caret, x, y, width, height);
        if (document.activeElement !== input) input.focus({ preventScroll: true });
      },
      update(text, caret, x, y, width, height) {
        if (active) show(text, caret, x, y, width, height);
      },
      stop() {
        active = false;
        input.blur();
        input.value = '';
      },
      // How wide a line is drawn at a size, in reference pixels (the caret stands at such widths).
      measure(text, size) {
        setFont(context, size);
        return context.measureText(text).width;
      },
    };
  }());
  // ---- end of text entry -----------------------------------------------------------------------------

  window.Module = {
    canvas,
    postRun: [() => {
      ready = true;
      poolFor = `${canvas.width}x${canvas.height}`;
      warmPool();
    }],
    print: (text) => console.log(text),
    printErr: (text) => (text.startsWith('[error]') ? console.error(text) : console.info(text)),
    onAbort: (what) => fatal(String(what)),
    locateFile: (path) => path,
  };
}());
