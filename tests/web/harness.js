// What the browser tests share: a loopback server for the built site (and
// for a promotion descriptor), headless Chromium from Debian driven by
// puppeteer-core, and the game's own command language through
// window.spinner.command. Screenshots are kept in build-web/test-output/.
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
export const site = process.env.SPINNER_SITE || path.join(root, "build-web/site");
export const output = path.join(root, "build-web/test-output");

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".json": "application/json",
  ".png": "image/png", ".txt": "text/plain",
};

// Serves `folder` on 127.0.0.1 at a free port; `extra` answers paths of its
// own first (a function (request, response) returning true when it did).
export async function serve(folder, extra) {
  const server = http.createServer((request, response) => {
    if (extra && extra(request, response)) return;
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      return response.end();
    }
    response.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache"});
    fs.createReadStream(file).pipe(response);
  });
  const sockets = new Set();
  server.on("connection", (s) => { sockets.add(s); s.on("close", () => sockets.delete(s)); });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    port: server.address().port,
    async close() {
      for (const s of sockets) s.destroy();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// A fresh browser profile, or the one given (to reload the same player).
// Each profile holds a browser's caches (tens of megabytes): all are removed
// when the test file's process ends, so a run leaves nothing in /tmp.
const profiles = [];
process.on("exit", () => {
  for (const dir of profiles) fs.rmSync(dir, {recursive: true, force: true});
});

export function profile() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "spinner-profile-"));
  profiles.push(dir);
  return dir;
}

export async function launch(userDataDir = profile()) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required",
    "--no-first-run", "--no-default-browser-check"];
  // Chromium refuses to run as root inside its sandbox; only then it goes.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath: "/usr/bin/chromium", headless: true, userDataDir, args});
  return {browser, userDataDir};
}

// Opens the game and waits until its main menu is up; returns the page.
// `prepare(page)` runs before the page loads (e.g. to set what the embedding page would).
export async function open(browser, url, {width = 1280, height = 720, scale = 1, touch = false, prepare} = {}) {
  const page = await browser.newPage();
  page.consoleLines = [];
  page.on("console", (m) => page.consoleLines.push(m.text()));
  page.on("pageerror", (e) => page.consoleLines.push("pageerror: " + e.message));
  await page.setViewport({width, height, deviceScaleFactor: scale, isMobile: touch, hasTouch: touch});
  if (prepare) await prepare(page);
  await page.goto(url);
  await untilScene(page, "MainScene");
  return page;
}

export async function command(page, line) {
  return page.evaluate((l) => window.spinner.command(l), line);
}

export async function dump(page) {
  return JSON.parse(await command(page, "dump"));
}

export async function untilScene(page, scene, seconds = 60) {
  await page.waitForFunction(() => window.spinner && window.Module && window.Module.calledRun, {timeout: seconds * 1000});
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const d = await dump(page);
    if (d.scene === scene) return d;
    if (Date.now() > end) throw new Error(`the game stayed in ${d.scene}, not ${scene}`);
    await command(page, "wait 0.25");
  }
}

// Where a control is, in the page's own units (CSS pixels).
export async function where(page, target) {
  const text = await command(page, "where " + target);
  const [x, y] = text.trim().split(/\s+/).map(Number);
  if (!Number.isFinite(x)) throw new Error(`no place for ${target}: ${text}`);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  return {x: x / ratio, y: y / ratio};
}

export async function click(page, target) {
  const {x, y} = await where(page, target);
  await page.mouse.click(x, y);
  await command(page, "frames 2");
}

export async function tap(page, target) {
  const {x, y} = await where(page, target);
  await page.touchscreen.tap(x, y);
  await command(page, "frames 2");
}

// The privacy dialog opens at every start: accepted the way a player does.
export const accept = "Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept";

// How many different colours a screenshot holds (counted in the page).
export async function colours(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const c = document.createElement("canvas");
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext("2d");
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 16) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png.toString("base64"));
}

export async function keep(page, name) {
  fs.mkdirSync(output, {recursive: true});
  const png = await page.screenshot({path: path.join(output, name + ".png")});
  return Buffer.from(png);
}
