// What the browser test and the web benchmark share: the site served on a free port of this machine,
// and Debian's Chromium started headless as the project runs it.

import {spawn} from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");

// Chromium from the setting VELMORA_CHROMIUM, else from PATH (users' browsers live elsewhere than Debian's).
export function chromiumPath() {
  if (process.env.VELMORA_CHROMIUM) return process.env.VELMORA_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error("no chromium on PATH (or set VELMORA_CHROMIUM)");
}

// Headless, off the network, WebGL in software; --no-sandbox only as root, where Chromium needs it.
export function launch(userDataDir) {
  const args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({executablePath: chromiumPath(), args, userDataDir, protocolTimeout: 180_000});
}

// The site folder served by tools/web/serve.py on a free port: {server, address}.
export function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-B", path.join(repo, "tools/web/serve.py"), site, "--port", "0"],
                         {stdio: ["ignore", "pipe", "inherit"]});
    server.stdout.setEncoding("utf8");
    server.stdout.once("data", (line) => {
      const m = /(http:\/\/\S+)/.exec(line);
      if (m) resolve({server, address: m[1]});
      else reject(new Error("the server said: " + line));
    });
    server.once("exit", (code) => reject(new Error("the server ended with " + code)));
  });
}

// The phone the game is played on: 390 x 844 CSS pixels at 3x, with touch.
export const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
