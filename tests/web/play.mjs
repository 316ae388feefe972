// The web build played by touch in headless Chromium at a phone's viewport: from the splash through the
// login (a name typed through the page's keyboard element), the menu and its back button, matchmaking
// and the guided first contest (a dress, the hair and shoes, a lipstick stroke, a brow stroke, Done!) to
// the result and its coins; a photo of the look; then a reload that finds the name, the coins and the
// photo kept; a browser killed while the store is being copied, after which the next start finds a
// whole store; and the menu's exit, which leaves the page.
//
//   node play.mjs SITE_FOLDER OUT_FOLDER
//
// Screenshots of every stage go to OUT_FOLDER, with the page's log. The game runs in real time here, so
// every step waits for what it needs to see (generous timeouts, no timing thresholds).

import fs from "node:fs";
import path from "node:path";

import {PHONE, launch as launchChromium, serve} from "./browser.mjs";

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error("usage: node play.mjs SITE_FOLDER OUT_FOLDER");
  process.exit(2);
}
fs.mkdirSync(out, {recursive: true});
const STEP_TIMEOUT = 90_000;
const NAME = "Zoë";

const log = fs.createWriteStream(path.join(out, "page.log"));
const profile = fs.mkdtempSync(path.join(out, "profile-"));

const launch = () => launchChromium(profile);

async function openGame(browser, address, label) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.on("console", (m) => log.write(`[${label}] ${m.text()}\n`));
  page.on("pageerror", (e) => log.write(`[${label}] page error: ${e.stack || e.message}\n`));
  const start = Date.now();
  await page.goto(address, {waitUntil: "load"});
  await page.waitForFunction(() => document.getElementById("loading").classList.contains("gone"),
                             {timeout: STEP_TIMEOUT});
  return {page, firstFrameMs: Date.now() - start};
}

function Game(page) {
  const g = {};
  g.object = (p) => page.evaluate((q) => JSON.parse(Module.ccall("velmora_probe_object", "string", ["string"], [q])), p);
  g.state = () => page.evaluate(() => JSON.parse(Module.ccall("velmora_probe_state", "string", [], [])));
  // A full-screen ad is closed with its close button, as a player would (it takes a few seconds to
  // offer one); everything else waits.
  let adTapped = 0;
  g.adsClosed = 0;
  g.closeAd = async () => {
    const s = await g.state();
    if (!s.ad || !s.ad.showing) return false;
    if (Date.now() - adTapped > 1000) {
      adTapped = Date.now();
      await page.touchscreen.tap(s.ad.close.x, s.ad.close.y);
      ++g.adsClosed;
    }
    return true;
  };
  g.until = async (what, test) => {
    const end = Date.now() + STEP_TIMEOUT;
    let last;
    while (Date.now() < end) {
      if (!(await g.closeAd())) {
        last = await test();
        if (last) return last;
      }
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error("waited in vain for " + what);
  };
  g.scene = (name) => g.until("scene " + name, async () => (await g.state()).scene === name);
  g.active = (p) => g.until(p + " shown", async () => (await g.object(p)).active);
  // Where a tap on the object lands, once it holds still (panels slide in).
  g.place = (p, kind = "tap") => g.until(p + " in reach", async () => {
    const a = await g.object(p);
    if (!a[kind]) return null;
    await new Promise((r) => setTimeout(r, 150));
    const b = await g.object(p);
    return b[kind] && Math.abs(a[kind].x - b[kind].x) < 0.5 && Math.abs(a[kind].y - b[kind].y) < 0.5 ? b[kind] : null;
  });
  g.tap = async (p) => {
    const at = await g.place(p);
    await page.touchscreen.tap(at.x, at.y);
    await new Promise((r) => setTimeout(r, 250));
  };
  // A finger pressed on one object, slid over where each of the others is (read as it goes: the guide's
  // hand moves), then lifted.
  g.stroke = async (from, over, times) => {
    const at = await g.place(from);
    await page.touchscreen.touchStart(at.x, at.y);
    for (let i = 0; i < times; ++i) {
      await new Promise((r) => setTimeout(r, 300));
      const o = await g.object(over);
      const to = o.point || at;
      await page.touchscreen.touchMove(to.x, to.y);
    }
    await new Promise((r) => setTimeout(r, 300));
    await page.touchscreen.touchEnd();
    await new Promise((r) => setTimeout(r, 300));
  };
  g.slide = async (p, dy) => {
    const at = await g.place(p, "point");
    await page.touchscreen.touchStart(at.x, at.y);
    for (let i = 1; i <= 8; ++i) await page.touchscreen.touchMove(at.x, at.y + (dy * i) / 8);
    await page.touchscreen.touchEnd();
    await new Promise((r) => setTimeout(r, 500));
  };
  // Taps the object if it comes within reach in a few seconds (a panel only some starts show).
  g.tapIfShown = async (p, seconds = 4) => {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (!(await g.closeAd()) && (await g.object(p)).tap) return g.tap(p);
      await new Promise((r) => setTimeout(r, 200));
    }
  };
  g.shot = (name) => page.screenshot({path: path.join(out, name + ".png")});
  return g;
}

function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log("web test: " + what);
}

const {server, address} = await serve(site);
let browser = await launch();
let failed = false;
try {
  // ---- a new player, from the splash to the result ----
  const first = await openGame(browser, address, "first");
  console.log(`web test: first frame ${first.firstFrameMs} ms after navigation`);
  fs.writeFileSync(path.join(out, "first-frame-ms.txt"), String(first.firstFrameMs));
  let page = first.page;
  let g = Game(page);
  await g.shot("01-splash");
  // The pictures made by the desktop build follow the first frame and are found by the game.
  const picture = (doc) => page.evaluate((d) => JSON.parse(Module.ccall("velmora_probe_picture", "string", ["string"], [d])), doc);
  await g.until("the pictures made ahead", async () => (await picture("sprites/ui/app_icon.svg")).made);
  check(true, "the game finds the pictures the build made ahead");
  await g.tap("Canvas/StartButton");
  await g.scene("MenuTutorial");
  await g.tap("Canvas/LoginPanel/Card/NameField/ClearButton");
  await g.tap("Canvas/LoginPanel/Card/NameField");
  await page.keyboard.type(NAME, {delay: 60});
  await g.until("the typed name", async () => (await g.object("Canvas/LoginPanel/Card/NameField/Text")).object.text === NAME);
  await g.shot("02-login");
  await g.tap("Canvas/LoginPanel/Card/ConfirmButton");
  await g.tap("PopupCanvas/PopupPanel/Card/CloseButton");
  await g.shot("03-menu");
  // The phone's back button is the browser's: it asks before leaving rather than leave the page.
  const address0 = page.url();
  await page.goBack();
  await g.active("Canvas/ExitPanel");
  check(page.url() === address0, "the phone's back button opens the exit prompt and keeps the page");
  await g.tap("Canvas/ExitPanel/Card/StayButton");
  await g.tap("Canvas/MainPanel/PlayButton");
  await g.tap("Canvas/MatchMakingPanel/StartButton");
  await g.shot("04-matchmaking");
  await g.scene("GameTutorial");
  await g.active("TutorialCanvas/Guide/DressupCategoryTutorial");
  await g.tap("Canvas/DressupCategories/DressesButton");
  await g.active("TutorialCanvas/Guide/DressSlideTutorial");
  await g.slide("Canvas/DressesContent/Frame/TutorialScroll/Viewport", -120);
  await g.active("TutorialCanvas/Guide/DressPickTutorial");
  await g.tap("Canvas/DressesContent/Frame/TutorialScroll/Viewport/TutorialDressesButtons/DressesButtons2");
  await g.active("Player/dresses/dress_03");
  await g.shot("05-dress");
  await g.tap("Canvas/DressupCategories/HairButton");
  await g.tap("Canvas/HairContent/Frame/TutorialScroll/Viewport/TutorialHairButtons/HairButtons2");
  await g.tap("Canvas/DressupCategories/ShoesButton");
  await g.tap("Canvas/ShoesContent/Frame/TutorialScroll/Viewport/TutorialShoesButtons/ShoesButtons2");
  await g.tap("Canvas/GotoMakeupButton");
  await g.active("TutorialCanvas/Guide/MakeupSlideTutorial");
  await g.tap("Canvas/MakeupCategories/LipstickButton");
  await g.active("TutorialCanvas/Guide/LipstickPickTutorial");
  await g.stroke("Canvas/LipsticksContent/Frame/Scroll/Viewport/LipsticksTools/Lipstick02/Tool/Tip",
                 "TutorialCanvas/Guide/LipstickSlideTutorial/Pointer", 5);
  await g.active("TutorialCanvas/Guide/EyeBrowsPickTutorial");
  await g.shot("06-lipstick");
  await g.tap("Canvas/MakeupCategories/BrowsButton");
  await g.stroke("Canvas/EyebrowsContent/Frame/Scroll/Viewport/EyebrowsTools/BrowPencil02/Tool/Tip",
                 "TutorialCanvas/Guide/EyeBrowsSlideTutorial/Pointer", 4);
  await g.active("TutorialCanvas/Guide/FinishHint");
  await g.shot("07-done");
  const cashBefore = (await g.state()).prefs.TotalCash ?? 0;
  await g.tap("Canvas/FinalizePanel/CompleteButton");
  await g.place("ResultCanvas/CompletePanel/CompleteButtons/MenuButton");
  const cash = await g.until("the coins of the result", async () => {
    const s = await g.state();
    return s.prefs.TotalCash > cashBefore ? s.prefs.TotalCash : null;
  });
  await g.shot("08-result");
  check(cash > cashBefore, `the contest paid coins: ${cashBefore} -> ${cash}`);
  await g.tap("ResultCanvas/CaptureControls/CaptureButton");
  await g.active("ResultCanvas/CapturedImageHolder");
  await g.shot("09-photo");
  const photos = (await g.state()).files.filter((f) => f.endsWith(".png"));
  check(photos.length === 1, `the photo is in the data folder: ${photos.join(", ")}`);
  const storedName = (await g.state()).prefs.PlayerName;
  check(storedName === NAME, `the typed name is stored: ${storedName}`);
  // The copy in the browser's storage catches up.
  await page.waitForFunction(() => !Module.velmoraSyncing(), {timeout: STEP_TIMEOUT});

  // ---- a reload finds everything kept ----
  await page.close();
  const again = await openGame(browser, address, "reload");
  page = again.page;
  g = Game(page);
  await g.until("the store read back", async () => (await g.state()).prefs);
  const kept = await g.state();
  await g.shot("10-after-reload");
  check(kept.prefs.PlayerName === NAME, `after a reload the name is kept: ${kept.prefs.PlayerName}`);
  check(kept.prefs.TotalCash === cash, `after a reload the coins are kept: ${kept.prefs.TotalCash}`);
  check(photos.every((p) => kept.files.includes(p)), `after a reload the photo is kept: ${kept.files.join(", ")}`);

  // ---- the page hidden is the app in the background: no frames run; shown again, they go on ----
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.hidden, {timeout: STEP_TIMEOUT});
  const hiddenAt = (await g.state()).frame;
  await new Promise((r) => setTimeout(r, 1000));
  const stillAt = (await g.state()).frame;
  await page.bringToFront();
  await other.close();
  await page.waitForFunction(() => !document.hidden, {timeout: STEP_TIMEOUT});
  const shownAt = await g.until("frames again", async () => {
    const f = (await g.state()).frame;
    return f > stillAt + 5 ? f : null;
  });
  check(stillAt - hiddenAt <= 1 && shownAt > stillAt,
        `hidden, the game ran ${stillAt - hiddenAt} frames in a second; shown again it goes on`);

  // ---- a browser set to reduce motion starts the game calm ----
  const calmPage = await browser.newPage();
  await calmPage.emulateMediaFeatures([{name: "prefers-reduced-motion", value: "reduce"}]);
  await calmPage.goto(address, {waitUntil: "load"});
  const calmArgs = await calmPage.evaluate(() => velmoraArgs);
  check(calmArgs.includes("--reduced-motion"), "a page that prefers reduced motion starts the game calm");
  // It is a second tab of the same saved game, so it is refused, and says why.
  await calmPage.waitForFunction(() => /another tab/.test(document.getElementById("problem").textContent),
                                 {timeout: STEP_TIMEOUT});
  check(true, "a second tab is refused with a message while the first plays");
  await calmPage.close();

  // ---- the browser killed while a save is being copied ----
  await g.tap("Canvas/StartButton");
  await g.scene("MainMenu");
  await g.tapIfShown("Canvas/LoginPanel/Card/ConfirmButton");
  await g.tapIfShown("PopupCanvas/PopupPanel/Card/CloseButton");
  await g.shot("11-menu-again");
  const sound = (await g.state()).prefs.Sound ?? 0;
  await g.tap(sound ? "Canvas/MainPanel/SoundSettings/SoundOnButton" : "Canvas/MainPanel/SoundSettings/SoundOffButton");
  await page.waitForFunction(() => Module.velmoraSyncing(), {timeout: STEP_TIMEOUT, polling: 1});
  browser.process().kill("SIGKILL");
  await new Promise((r) => browser.process().once("exit", r));
  browser = await launch();
  const afterKill = await openGame(browser, address, "after-kill");
  g = Game(afterKill.page);
  await g.until("the store read back", async () => (await g.state()).prefs);
  const whole = await g.state();
  await g.shot("12-after-kill");
  check(whole.prefs.Sound === sound || whole.prefs.Sound === 1 - sound,
        `after the kill the sound switch reads either way: ${whole.prefs.Sound}`);
  check(whole.prefs.PlayerName === NAME && whole.prefs.TotalCash === cash,
        `after the kill the store is whole: name ${whole.prefs.PlayerName}, coins ${whole.prefs.TotalCash}`);
  const pageLog = fs.readFileSync(path.join(out, "page.log"), "utf8");
  check(!/damaged/.test(pageLog), "no start found a damaged store");

  // ---- the menu's exit: a page cannot close its tab, so it goes back to where the player came from ----
  await g.tap("Canvas/StartButton");
  await g.scene("MainMenu");
  await g.tapIfShown("PopupCanvas/PopupPanel/Card/CloseButton");
  await g.tap("Canvas/MainPanel/ExitButton");
  await g.tap("Canvas/ExitPanel/Card/LeaveButton");
  const end = Date.now() + STEP_TIMEOUT;
  while (afterKill.page.url() !== "about:blank" && Date.now() < end) await new Promise((r) => setTimeout(r, 100));
  check(afterKill.page.url() === "about:blank", "the menu's exit leaves the page for the one before it");
} catch (e) {
  failed = true;
  console.error("web test failed: " + (e.stack || e.message));
  try {
    const pages = await browser.pages();
    if (pages.length) await pages[pages.length - 1].screenshot({path: path.join(out, "failure.png")});
  } catch {}
} finally {
  await browser.close().catch(() => {});
  server.kill();
  log.end();
  fs.rmSync(profile, {recursive: true, force: true});
}
process.exit(failed ? 1 : 0);
