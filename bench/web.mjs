// The game's figures in a browser: the built site (build-web/site/) served
// from a loopback server and opened in headless Chromium, each load in a
// fresh profile. Prints one JSON object on standard output; bench/figures.py
// turns it into the browser table of docs/performance.md.
//   node bench/web.mjs [SITE]
// Run through scripts/bench, which builds the site and installs what
// tests/web needs (puppeteer-core, Debian's chromium).
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import {fileURLToPath} from "node:url";
import {serve, site as builtSite, launch, command, accept} from "../tests/web/harness.js";

const here = path.dirname(fileURLToPath(import.meta.url));

const site = path.resolve(process.argv[2] || builtSite);
const LOADS = 5;
const SPIN_ROUNDS = 3;
const SPIN_SECONDS = 10;
const MENU = "Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/";
// As the desktop figures: a closed port, so the promotion download fails at
// once, as offline, and is no part of what the page downloads.
const PROMO = "http://127.0.0.1:1/promo.json";
const FLOOR = "bench-floor.html";
// The desktop bench's flick, in the canvas's pixels of a 1280x720 page: four
// lines of one frame each, then 26 frames of spinning, half a second in all.
const FLICK = "press 760 360\nmove 740 300\nmove 700 250\nrelease 640 200\nframes 26";
// The main menu shows an interstitial three seconds after it arrives; a tap
// during its three seconds would hit the advertisement, not the button.
const TO_SPINNING = `wait 2\ntap ${accept}\nwait 9\ntap ${MENU}FreeSpin\nwait 5`;

function log(text) {
  process.stderr.write(text + "\n");
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

// Before any of the page's own scripts: where the game's downloads go, and a
// watch on the WebAssembly memory's size at every animation frame (it only
// grows, so its last size is its peak; the highest seen is kept all the same).
function prepare(page) {
  return page.evaluateOnNewDocument((promoUrl) => {
    window.spinnerOptions = {promoUrl};
    window.benchMemoryPeak = 0;
    const watch = () => {
      const heap = window.Module && window.Module.HEAP8;
      if (heap) window.benchMemoryPeak = Math.max(window.benchMemoryPeak, heap.buffer.byteLength);
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  }, PROMO);
}

// Every response the page receives, its body compressed as a server would
// (gzip, level 6, the common default), by address.
function recordDownloads(page) {
  const downloads = new Map();
  const pending = [];
  page.on("response", (response) => {
    pending.push((async () => {
      const url = response.url();
      if (url.startsWith("data:")) return;
      let body;
      try {
        body = await response.buffer();
      } catch (e) {
        log(`no body for ${url} (${response.status()}): ${e.message}`);
        return;
      }
      const gzip = zlib.gzipSync(body, {level: 6}).length;
      const seen = downloads.get(url) || {url, bytes: 0, gzip: 0, count: 0};
      seen.bytes += body.length;
      seen.gzip += gzip;
      seen.count += 1;
      downloads.set(url, seen);
    })());
  });
  return async () => {
    await Promise.all(pending);
    return [...downloads.values()];
  };
}

async function marks(page) {
  await page.waitForFunction(() => performance.getEntriesByName("spinner-menu").length > 0, {timeout: 60000});
  return page.evaluate(() => ({
    firstFrame: performance.getEntriesByName("spinner-first-frame")[0].startTime,
    menu: performance.getEntriesByName("spinner-menu")[0].startTime,
  }));
}

// The game is ready for commands once the runtime has called main.
async function commandsReady(page) {
  await page.waitForFunction(() => window.spinner && window.Module && window.Module.calledRun, {timeout: 60000});
}

// A browser just launched is still starting its graphics (seconds here,
// with SwiftShader for a graphics card): until then every WebGL context
// waits. A player's browser has been running; so a blank tab first draws
// with WebGL once, and the game then opens in a tab of its own. The profile
// stays fresh: nothing of the site is cached or stored.
async function settle(browser) {
  const blank = await browser.newPage();
  await blank.evaluate(() => {
    if (!document.createElement("canvas").getContext("webgl")) throw new Error("no WebGL in this browser");
  });
  await blank.close();
}

async function withPage(server, body, {settled = true} = {}) {
  const {browser, userDataDir} = await launch();
  try {
    if (settled) await settle(browser);
    const page = await browser.newPage();
    page.on("pageerror", (e) => log("pageerror: " + e.message));
    await page.setViewport({width: 1280, height: 720, deviceScaleFactor: 1});
    await prepare(page);
    return await body(page);
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, {recursive: true, force: true});
  }
}

// One fresh visit: the moments of the start, and what was downloaded by the
// time the menu has stood a second (the icon, the manifest and the offline
// worker's script come late).
async function load(server, options) {
  return withPage(server, async (page) => {
    const downloads = recordDownloads(page);
    await page.goto(server.url);
    const moments = await marks(page);
    await commandsReady(page);
    await command(page, "wait 1");
    return {...moments, downloads: await downloads(), chromium: await page.browser().version()};
  }, options);
}

// Records the page's animation frames from now until `stop()`: their times,
// in the page's own clock.
async function startFrames(page) {
  await page.evaluate(() => {
    window.benchFrames = [];
    window.benchRecording = true;
    const tick = (t) => {
      if (!window.benchRecording) return;
      window.benchFrames.push(t);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  return async () => {
    const times = await page.evaluate(() => {
      window.benchRecording = false;
      return window.benchFrames;
    });
    const intervals = times.slice(1).map((t, i) => t - times[i]);
    const typical = median(intervals);
    return {
      seconds: (times.at(-1) - times[0]) / 1000,
      frames: intervals.length,
      interval: typical,
      // A frame the display showed twice: the next came more than half a refresh late.
      dropped: intervals.filter((d) => d > 1.5 * typical).length,
      longest: Math.max(...intervals),
    };
  };
}

// The spinner kept at top speed for SPIN_SECONDS by a flick every half
// second; every animation frame is timed in the page, and the game times its
// own work in each.
async function spin(server) {
  return withPage(server, async (page) => {
    await page.goto(server.url);
    await marks(page);
    await commandsReady(page);
    await command(page, TO_SPINNING);
    const scene = JSON.parse(await command(page, "dump")).scene;
    if (scene !== "GamePlay") throw new Error(`the spinning run is in ${scene}, not GamePlay`);
    const frames = await startFrames(page);
    await page.evaluate(() => Module._spinner_web_frame_work_start());
    const end = Date.now() + SPIN_SECONDS * 1000;
    while (Date.now() < end) await command(page, FLICK);
    const work = await page.evaluate(() =>
      UTF8ToString(Module._spinner_web_frame_work_take()).trim().split("\n").map(Number));
    const shown = await frames();
    const after = JSON.parse(await command(page, "dump"));
    return {
      ...shown,
      workMean: work.reduce((a, b) => a + b, 0) / work.length,
      workMedian: median(work),
      workP99: percentile(work, 0.99),
      workWorst: Math.max(...work),
      workOverTarget: work.filter((w) => w >= 2).length / work.length,
      workFrames: work.length,
      topSpeedRpm: after.globals.recordTopSpeed,
      memory: await page.evaluate(() => Math.max(window.benchMemoryPeak, Module.HEAP8.buffer.byteLength)),
    };
  });
}

// The same browser, the same time, the floor page instead of the game.
async function floor(server) {
  return withPage(server, async (page) => {
    await page.goto(server.url + FLOOR);
    await page.waitForFunction(() => window.floorReady, {timeout: 30000});
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const frames = await startFrames(page);
    await new Promise((resolve) => setTimeout(resolve, SPIN_SECONDS * 1000));
    return frames();
  });
}

async function main() {
  if (!fs.existsSync(path.join(site, "spinner.wasm"))) throw new Error(`no built site in ${site}: run scripts/web`);
  const floorPage = fs.readFileSync(path.join(here, "web-floor.html"));
  const server = await serve(site, (request, response) => {
    if (new URL(request.url, "http://x").pathname !== "/" + FLOOR) return false;
    response.writeHead(200, {"Content-Type": "text/html"});
    response.end(floorPage);
    return true;
  });
  try {
    const loads = [], coldLoads = [];
    for (let i = 0; i < LOADS; ++i) {
      log(`browser: fresh load ${i + 1} of ${LOADS} ...`);
      loads.push(await load(server));
      coldLoads.push(await load(server, {settled: false}));
    }
    const spins = [], floors = [];
    for (let i = 0; i < SPIN_ROUNDS; ++i) {
      log(`browser: spinning ${i + 1} of ${SPIN_ROUNDS}, and the floor ...`);
      spins.push(await spin(server));
      floors.push(await floor(server));
    }
    const downloads = loads.map((l) => l.downloads.reduce((sum, d) => sum + d.gzip, 0));
    const raw = loads.map((l) => l.downloads.reduce((sum, d) => sum + d.bytes, 0));
    process.stdout.write(JSON.stringify({
      chromium: loads[0].chromium,
      downloadGzip: Math.max(...downloads),
      downloadRaw: Math.max(...raw),
      files: loads[0].downloads.map((d) => ({file: new URL(d.url).pathname, bytes: d.bytes, gzip: d.gzip, count: d.count})),
      firstFrame: median(loads.map((l) => l.firstFrame)),
      firstFrames: loads.map((l) => l.firstFrame),
      menu: median(loads.map((l) => l.menu)),
      menus: loads.map((l) => l.menu),
      coldFirstFrame: median(coldLoads.map((l) => l.firstFrame)),
      coldMenu: median(coldLoads.map((l) => l.menu)),
      spins,
      floors,
    }, null, 1) + "\n");
  } finally {
    await server.close();
  }
}

main().catch((e) => {
  log("browser bench failed: " + (e.stack || e));
  process.exit(1);
});
