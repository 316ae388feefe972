// The web build's figures in headless Chromium at a phone's viewport: the time from navigation to the
// first drawn frame (median of several fresh loads), and the median time the game takes to run a frame
// in the dress-up scene and at make-up zoom (measured by the game around each frame, so the browser's
// own pacing does not count).
//
//   node bench/web_frames.mjs SITE_FOLDER      (prints one line of JSON)

import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import {PHONE, launch, serve} from "../tests/web/browser.mjs";

const site = process.argv[2];
if (!site) {
  console.error("usage: node bench/web_frames.mjs SITE_FOLDER");
  process.exit(2);
}

const {server, address} = await serve(site);
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function session(query, body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-bench-"));
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const start = Date.now();
    await page.goto(address + query, {waitUntil: "load"});
    await page.waitForFunction(() => document.getElementById("loading").classList.contains("gone"), {timeout: 120_000});
    const first = Date.now() - start;
    return {first, ...(body ? await body(page) : {})};
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

const frames = (page) => page.evaluate(() => JSON.parse(Module.ccall("velmora_probe_frames", "string", [], [])));
const tapObject = async (page, p) => {
  const o = await page.evaluate((q) => JSON.parse(Module.ccall("velmora_probe_object", "string", ["string"], [q])), p);
  if (!o.tap) throw new Error(p + ": " + o.tapWhy);
  await page.touchscreen.tap(o.tap.x, o.tap.y);
};

const firsts = [];
for (let i = 0; i < 3; ++i) firsts.push((await session("", null)).first);
const scenes = await session("?scene=MainGame", async (page) => {
  await sleep(4000);  // the pictures' package and the first frames' making settle
  await frames(page);
  await sleep(4000);
  const dress = await frames(page);
  await tapObject(page, "Canvas/GotoMakeupButton");
  await sleep(4000);  // the glide to make-up ends
  await frames(page);
  await sleep(4000);
  const makeup = await frames(page);
  return {dressMs: median(dress), dressFrames: dress.length, makeupMs: median(makeup), makeupFrames: makeup.length};
});
server.kill();
console.log(JSON.stringify({firstFrameMs: median(firsts), firstFrameRuns: firsts, ...scenes}));
