// Lighthouse's mobile audit (its default: a mid-range phone on slow 4G, CPU 4× slower) of the built
// site, served on loopback by the tests' server as a static host serves it, with Debian's chromium.
// Prints each category's score and every audit that is not passed, and fails when performance is under
// 0.95 or accessibility, best practices or SEO under 1 (or a score is missing, as when Lighthouse finds
// no largest paint); the full report goes to <build>/lighthouse.json. Run by scripts/web-lighthouse.sh.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const support = require('./support');

const LIMIT_MS = 180000;  // one audit takes 10-40 s here
// The least score of each category that passes.
const LEAST = { performance: 0.95, accessibility: 1, 'best-practices': 1, seo: 1 };

async function main() {
  const server = await support.serveSite();
  const report = path.join(support.build, 'lighthouse.json');
  const cli = path.join(support.modules, 'lighthouse/cli/index.js');
  const args = [cli, server.url, '--output=json', `--output-path=${report}`, '--quiet',
    `--chrome-path=${support.chromiumPath()}`,
    '--chrome-flags=--headless=new --no-sandbox --disable-gpu --no-first-run --disable-background-networking '
      + '--disable-component-update --disable-sync',
    '--only-categories=performance,accessibility,best-practices,seo'];
  try {
    const child = spawn(process.execPath, args, { stdio: ['ignore', 'inherit', 'inherit'] });
    const code = await support.within(new Promise((resolve, reject) => {
      child.once('error', reject);
      child.once('exit', resolve);
    }), LIMIT_MS, 'Lighthouse\'s audit of the site').catch((error) => {
      child.kill('SIGKILL');
      throw error;
    });
    if (code !== 0) throw new Error(`lighthouse exited with ${code}`);
  } finally {
    await server.close();
  }
  const result = JSON.parse(fs.readFileSync(report, 'utf8'));
  for (const category of Object.values(result.categories)) {
    console.log(`${category.title}: ${category.score}`);
    for (const ref of category.auditRefs) {
      const audit = result.audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
        console.log(`  ${audit.id} ${audit.score}: ${audit.title}${audit.displayValue ? ` (${audit.displayValue})` : ''}`);
      }
    }
  }
  const metric = (id) => result.audits[id] && result.audits[id].displayValue;
  console.log(`first contentful paint ${metric('first-contentful-paint')}, largest ${metric('largest-contentful-paint')}, `
    + `total blocking ${metric('total-blocking-time')}, layout shift ${metric('cumulative-layout-shift')}`);
  console.log(`report: ${report}`);
  const short = Object.entries(LEAST).filter(([id, least]) => {
    const category = result.categories[id];
    return !category || typeof category.score !== 'number' || category.score < least;
  }).map(([id, least]) => `${id} ${result.categories[id] ? result.categories[id].score : 'missing'} (at least ${least})`);
  if (short.length > 0) throw new Error(`below the mark: ${short.join(', ')}`);
}

main().catch((error) => {
  console.error(`web-lighthouse: ${error.message}`);
  process.exit(1);
});
