// The browser's network: the promotion descriptor and its icons fetched from
// another loopback site that allows cross-origin reading, the built-in list
// when it does not, and the whole game offline after one visit.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import zlib from "node:zlib";
import {serve, site, launch, profile, open, command, dump, keep} from "./harness.js";

// A small opaque PNG for the icons: 32x32, one colour.
function png(size, [r, g, b]) {
  const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, "ascii");
    const sum = Buffer.alloc(4);
    sum.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, sum]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB
  const row = Buffer.concat([Buffer.from([0]), Buffer.from(Array(size).fill([r, g, b]).flat())]);
  const pixels = zlib.deflateSync(Buffer.concat(Array(size).fill(row)));
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header),
    chunk("IDAT", pixels), chunk("IEND", Buffer.alloc(0))]);
}
const icon = png(32, [230, 60, 60]);

// A promotion server on its own port (so another origin than the game's).
async function promotionServer(allowCrossOrigin) {
  let base = "";
  const server = await serve(site, (request, response) => {
    const headers = allowCrossOrigin ? {"Access-Control-Allow-Origin": "*"} : {};
    if (request.url === "/descriptor") {
      const apps = [0, 1, 2].map((i) => ({AppTitle: `App ${i}`, IconUrl: `${base}icon/${i}`, Id: `com.example.app${i}`}));
      response.writeHead(200, {...headers, "Content-Type": "application/json"});
      response.end(JSON.stringify({"Version": 7, "AppsList-Android": apps, "AppsList-iOS": []}));
      return true;
    }
    if (request.url.startsWith("/icon/")) {
      response.writeHead(200, {...headers, "Content-Type": "image/png"});
      response.end(icon);
      return true;
    }
    return false;
  });
  base = server.url;
  return server;
}

let game;
before(async () => { game = await serve(site); });
after(async () => game.close());

async function withPromotion(allowCrossOrigin, body) {
  const promotion = await promotionServer(allowCrossOrigin);
  const {browser} = await launch();
  try {
    const descriptor = promotion.url + "descriptor";
    const prepare = (page) => page.evaluateOnNewDocument((url) => { window.spinnerOptions = {promoUrl: url}; }, descriptor);
    await body(await open(browser, game.url, {prepare}));
  } finally {
    await browser.close();
    await promotion.close();
  }
}

async function iconSprite(page) {
  const end = Date.now() + 15000;
  for (;;) {
    const text = await command(page, "print Canvas/PromoViews/NativeAd/Icon");
    const sprite = (/sprite=(\S+)/.exec(text) || [])[1] || "";
    if (sprite.startsWith("NativeAds_") || Date.now() > end) return sprite;
    await command(page, "wait 0.5");
  }
}

test("the promotion descriptor and its icons come from a site that allows it", {timeout: 120000}, async () => {
  await withPromotion(true, async (page) => {
    assert.match(await iconSprite(page), /^NativeAds_/, "a downloaded icon is shown");
    await keep(page, "promotion");
  });
});

test("without the cross-origin permission the built-in list shows", {timeout: 120000}, async () => {
  await withPromotion(false, async (page) => {
    assert.doesNotMatch(await iconSprite(page), /^NativeAds_/);
    assert.ok(page.consoleLines.some((l) => /Descriptor download failed: .*cross-origin/.test(l)), page.consoleLines.join("\n"));
  });
});

test("after one visit the game starts and plays with no network", {timeout: 180000}, async () => {
  const player = profile();
  const {browser} = await launch(player);
  try {
    let page = await open(browser, game.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();  // the worker now controls the page and has the files cached
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, {timeout: 30000});
    await page.close();
    await game.close();  // nothing answers at the site's address any more
    page = await open(browser, game.url);
    const d = await dump(page);
    assert.equal(d.scene, "MainScene");
    await command(page, "wait 1");
  } finally {
    await browser.close();
    game = await serve(site);
  }
});
