// A player for the browser test: it holds and lifts one finger (CDP touches) to bring the ball down
// the live stage. It sees what the physics sees (window.orvex.hazards()), follows each hazard's motion
// from one look to the next (a turn about a pivot, or a slide), and holds only while the way ahead
// stays clear for a while, else waits where it is safe.
'use strict';

const { Finger, within } = require('./support');

const HOLD_SPEED = 2.5;  // world units per second while held (docs/gameplay.md)
const MARGIN = 0.3;      // room kept around the ball
const HORIZON = 1.6;     // seconds looked ahead
const SAMPLE = 0.04;     // seconds between the looks ahead
const MOTION_AGE = 0.12; // seconds between the two looks a hazard's motion is read from

const sub = (a, b) => [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
const rotate = (v, angle) => {
  const c = Math.cos(angle), s = Math.sin(angle);
  return [v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2]];
};

// The hazard's pose `ahead` seconds on, from its pose now and a while ago.
function predict(now, before, elapsed, ahead) {
  if (!before || elapsed <= 0 || ahead === 0) return now;
  const axisNow = now.axes ? now.axes[0] : [1, 0, 0], axisBefore = before.axes ? before.axes[0] : [1, 0, 0];
  let turn = Math.atan2(axisNow[1], axisNow[0]) - Math.atan2(axisBefore[1], axisBefore[0]);
  turn = Math.atan2(Math.sin(turn), Math.cos(turn));
  const omega = turn / elapsed;
  const velocity = sub(now.centre, before.centre).map((d) => d / elapsed);
  let centre;
  if (Math.abs(omega) > 1e-3) {
    const pivot = [now.centre[0] - velocity[1] / omega, now.centre[1] + velocity[0] / omega, now.centre[2]];
    const arm = rotate(sub(now.centre, pivot), omega * ahead);
    centre = [pivot[0] + arm[0], pivot[1] + arm[1], now.centre[2]];
  } else {
    centre = now.centre.map((c, i) => c + velocity[i] * ahead);
  }
  const axes = now.axes ? now.axes.map((axis) => rotate(axis, omega * ahead)) : undefined;
  return { ...now, centre, axes };
}

function touches(shape, point, radius) {
  if (shape.kind === 'sphere') {
    const gap = sub(point, shape.centre);
    return dot(gap, gap) <= (radius + shape.radius) ** 2;
  }
  const offset = sub(point, shape.centre);
  let closest = shape.centre.slice();
  shape.axes.forEach((axis, k) => {
    const along = Math.max(-shape.halfExtents[k], Math.min(shape.halfExtents[k], dot(offset, axis)));
    closest = closest.map((c, i) => c + axis[i] * along);
  });
  const gap = sub(point, closest);
  return dot(gap, gap) <= radius * radius;
}

class Bot {
  constructor(page, where) {
    this.page = page;
    this.where = where;  // the CSS point the finger goes down on
    this.finger = new Finger(page, 1);
    this.history = [];   // [{time, hazards}]
  }

  // The first time within the horizon at which the ball, held (or not), meets a hazard.
  firstContact(view, held) {
    const past = this.history.findLast((look) => view.time - look.time >= MOTION_AGE &&
      look.hazards.length === view.hazards.length);
    const radius = view.ball.radius + MARGIN;
    for (let ahead = 0; ahead <= HORIZON; ahead += SAMPLE) {
      const sunk = held ? HOLD_SPEED * ahead : 0;
      const at = view.ball.position.map((c, i) => c + view.ball.down[i] * sunk);
      for (let k = 0; k < view.hazards.length; ++k) {
        const shape = predict(view.hazards[k], past && past.hazards[k], past ? view.time - past.time : 0, ahead);
        if (touches(shape, at, radius)) return ahead;
      }
    }
    return Infinity;
  }

  decide(view) {
    const hold = this.firstContact(view, true);
    if (hold === Infinity) return true;
    const stay = this.firstContact(view, false);
    if (stay === Infinity) return false;
    return hold >= stay;
  }

  // Plays until a result popup shows; returns its type.
  async play(timeoutMs = 90000) {
    const until = Date.now() + timeoutMs;
    let wiggle = 0;
    try {
      while (Date.now() < until) {
        const look = await within(this.page.evaluate(() => ({ state: window.orvex.state(), view: window.orvex.hazards() })),
          10000, 'the page to answer the bot\'s look (window.orvex.state() and hazards())');
        const result = look.state.popups.find((type) => type === 'UIPopupWin' || type === 'UIPopupDefeat');
        if (result) return result;
        if (!look.view) continue;
        this.history.push({ time: look.view.time, hazards: look.view.hazards });
        this.history = this.history.filter((past) => look.view.time - past.time < 1);
        const hold = this.decide(look.view);
        if (hold && !this.finger.down) await this.finger.press(this.where.x, this.where.y);
        else if (!hold && this.finger.down) await this.finger.release();
        else if (hold) await this.finger.move(this.where.x + (wiggle++ % 2), this.where.y);
        await new Promise((resolve) => setTimeout(resolve, 10));
      }
      throw new Error(`timed out after ${timeoutMs / 1000} s waiting for the bot to see a result popup`);
    } finally {
      if (this.finger.down) await this.finger.release();
    }
  }
}

module.exports = { Bot };
