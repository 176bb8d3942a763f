// The page's side of the web back end (platform/web): the canvas painter for the game's draw list,
// WebAudio, vibration and links, the analytics list, and window.gravlo for tests. Loaded after
// gravlo-crypto.js and before gravlo.js, which reads the Module set up here.
'use strict';

(function () {
  const REFERENCE_WIDTH = 1080;
  const BARS = 'rgb(8,10,26)';
  const FONT_FAMILY = 'Gravlo';
  const FONT_FILE = 'fonts/DejaVuSans-Bold.ttf';
  const FONT_WAIT_MS = 4000;
  const MAX_VOICES = 24;
  const ANALYTICS_KEPT = 1000;

  // Opcodes of the packed frame, as WebRenderer writes them.
  const OP_RECT = 0, OP_ROUNDED_RECT = 1, OP_ELLIPSE = 2, OP_POLYGON = 3, OP_TEXT = 4, OP_CLIP_PUSH = 5,
    OP_CLIP_POP = 6;
  const HEADER = 8;

  const canvas = document.getElementById('game');
  const status = document.getElementById('status');
  const context = canvas.getContext('2d', { alpha: false });
  const decoder = new TextDecoder('utf-8');

  function css(buffer, at) {
    const channel = (value) => Math.round(Math.min(Math.max(value, 0), 1) * 255);
    const alpha = Math.min(Math.max(buffer[at + 3], 0), 1);
    return `rgba(${channel(buffer[at])},${channel(buffer[at + 1])},${channel(buffer[at + 2])},${alpha})`;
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

  // One shape; returns the index after its operands. The outline is a band inside the shape: a
  // stroke twice as wide, clipped to the shape.
  function drawShape(ctx, f, i, op) {
    const x = f[i], y = f[i + 1], w = f[i + 2], h = f[i + 3], radius = f[i + 4];
    const top = i + 5, bottom = i + 9, outline = i + 13, thickness = f[i + 17];
    i += 18;
    let points = null;
    if (op === OP_POLYGON) {
      const count = f[i++];
      points = f.subarray(i, i + 2 * count);
      i += 2 * count;
      if (count < 3) return i;
    } else if (w <= 0 || h <= 0) {
      return i;
    }
    ctx.beginPath();
    if (op === OP_RECT) ctx.rect(x, y, w, h);
    else if (op === OP_ROUNDED_RECT) roundedRectPath(ctx, x, y, w, h, radius);
    else if (op === OP_ELLIPSE) ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
    else {
      ctx.moveTo(points[0], points[1]);
      for (let k = 2; k < points.length; k += 2) ctx.lineTo(points[k], points[k + 1]);
      ctx.closePath();
    }
    if (sameColor(f, top, bottom)) {
      ctx.fillStyle = css(f, top);
    } else {
      const gradient = ctx.createLinearGradient(0, y, 0, y + Math.max(h, 1e-3));
      gradient.addColorStop(0, css(f, top));
      gradient.addColorStop(1, css(f, bottom));
      ctx.fillStyle = gradient;
    }
    ctx.fill();
    if (thickness > 0 && f[outline + 3] > 0) {
      ctx.save();
      ctx.clip();
      ctx.lineWidth = 2 * thickness;
      ctx.lineJoin = 'miter';
      ctx.strokeStyle = css(f, outline);
      ctx.stroke();
      ctx.restore();
    }
    return i;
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
    ctx.font = `bold ${size}px ${FONT_FAMILY}, sans-serif`;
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

  let framesDrawn = 0;

  function drawFrame(f, strings) {
    const ctx = context;
    const width = f[0], height = f[1], scale = f[2], offsetX = f[3], offsetY = f[4];
    const shakeX = f[5] * scale, shakeY = f[6] * scale, frameHeight = f[7];
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = BARS;
    ctx.fillRect(0, 0, width, height);
    ctx.save();
    // Nothing draws over the bars, not even a shaken frame.
    ctx.beginPath();
    ctx.rect(offsetX, offsetY, REFERENCE_WIDTH * scale, frameHeight * scale);
    ctx.clip();
    ctx.setTransform(scale, 0, 0, scale, offsetX + shakeX, offsetY + shakeY);
    let clips = 0;
    for (let i = HEADER; i < f.length;) {
      const op = f[i++];
      if (op <= OP_POLYGON) {
        i = drawShape(ctx, f, i, op);
      } else if (op === OP_TEXT) {
        i = drawText(ctx, f, i, strings);
      } else if (op === OP_CLIP_PUSH) {
        ctx.save();
        ctx.beginPath();
        ctx.rect(f[i], f[i + 1], f[i + 2], f[i + 3]);
        ctx.clip();
        i += 4;
        ++clips;
      } else if (op === OP_CLIP_POP) {
        if (clips > 0) {
          ctx.restore();
          --clips;
        }
      } else {
        console.error(`gravlo: unknown draw opcode ${op} at ${i - 1}; the rest of the frame is skipped`);
        break;
      }
    }
    while (clips-- > 0) ctx.restore();
    ctx.restore();
    if (framesDrawn++ === 0) status.hidden = true;
  }

  // WebAudio. Browsers let a page make sound only after a touch, click or key, so the context is made
  // (or resumed) on the first of those; anything played before is not heard.
  const audio = {
    context: null,
    clips: new Map(),
    buffers: new Map(),
    voices: [],
    musicId: 0,
    musicSource: null,

    unlock() {
      try {
        if (!audio.context) {
          const AudioContextType = window.AudioContext || window.webkitAudioContext;
          if (!AudioContextType) return;
          audio.context = new AudioContextType();
        }
        if (audio.context.state === 'suspended') audio.context.resume().then(() => audio.startMusic(), () => {});
        else audio.startMusic();
      } catch (error) {
        console.error('gravlo: sound is off:', error);
      }
    },
    running() { return audio.context !== null && audio.context.state === 'running'; },
    add(id, samples, sampleRate) { audio.clips.set(id, { samples, sampleRate }); },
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
    startMusic() {
      if (audio.musicId && !audio.musicSource && audio.running()) audio.musicSource = audio.source(audio.musicId, true);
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

  function fatal(message) {
    status.hidden = false;
    status.className = 'failed';
    status.textContent = `Gravlo could not start: ${message}`;
  }

  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // The safe area (env(safe-area-inset-*)) in CSS pixels, as the probe in index.html pads itself with.
  // Read every frame: a rotation changes it, and an unchanged style is answered from the cache.
  const safeAreaProbe = document.getElementById('safe-area');
  function safeArea() {
    const style = safeAreaProbe ? getComputedStyle(safeAreaProbe) : null;
    const inset = (side) => (style ? parseFloat(style.getPropertyValue(`padding-${side}`)) || 0 : 0);
    return { top: inset('top'), right: inset('right'), bottom: inset('bottom'), left: inset('left') };
  }

  window.GravloHost = { canvas, drawFrame, audio, vibrate, openURL, analyticsLine, fatal, safeArea };

  let ready = false;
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
  window.gravlo = {
    analytics,
    get ready() { return ready; },
    state() {
      if (!ready) return null;
      return JSON.parse(Module.UTF8ToString(Module._gravlo_state()));
    },
    // The live stage's hazards and the ball in world units, for a test's bot (null before a stage).
    hazards() {
      if (!ready) return null;
      return JSON.parse(Module.UTF8ToString(Module._gravlo_hazards()));
    },
    controlRect(name) {
      if (!ready) return null;
      return JSON.parse(withText(String(name), (pointer) => Module.UTF8ToString(Module._gravlo_control_rect(pointer))));
    },
  };

  // The shipped font, before the first frame draws text with it.
  function loadFont() {
    Module.addRunDependency('font');
    let pending = true;
    const done = () => {
      if (pending) Module.removeRunDependency('font');
      pending = false;
    };
    if (typeof FontFace !== 'function') {
      done();
      return;
    }
    const face = new FontFace(FONT_FAMILY, `url(${FONT_FILE})`, { weight: 'bold' });
    const timer = setTimeout(() => {
      console.error(`gravlo: ${FONT_FILE} did not load in time; text uses the browser's sans-serif`);
      done();
    }, FONT_WAIT_MS);
    face.load().then((loaded) => {
      document.fonts.add(loaded);
    }, (error) => {
      console.error(`gravlo: cannot load ${FONT_FILE}:`, error);
    }).finally(() => {
      clearTimeout(timer);
      done();
    });
  }

  window.Module = {
    canvas,
    preRun: [loadFont],
    postRun: [() => { ready = true; }],
    print: (text) => console.log(text),
    printErr: (text) => (text.startsWith('[error]') ? console.error(text) : console.info(text)),
    onAbort: (what) => fatal(String(what)),
    locateFile: (path) => path,
  };
  if (!window.GravloCrypto) fatal('gravlo-crypto.js is missing; saves cannot be read or written');
}());
