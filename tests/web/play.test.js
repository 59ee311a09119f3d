// The game in a real browser, played as a person plays it: the first frame
// and the main menu, the shop opened and a skin bought with a real mouse
// click and with a real tap on a phone-sized touch screen, a flick that
// scores, a hidden page pausing play, and the device asking for less motion.
// Each test starts a fresh profile.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {serve, site, launch, open, command, dump, untilScene, click, tap, where, colours, keep, accept} from "./harness.js";

const menu = "Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/";
const shop = "Canvas/Menus/ShopMain/AnimationHolder/";
// Enough coins for any skin, as if earned in earlier games.
const rich = "pref TotalCoins 5000\n";

let server;
before(async () => {
  server = await serve(site, (request, response) => {
    if (!request.url.startsWith("/rich.txt")) return false;
    response.writeHead(200, {"Content-Type": "text/plain"});
    response.end(rich);
    return true;
  });
});
after(async () => server.close());

async function withGame(options, body) {
  const {browser} = await launch();
  try {
    const page = await open(browser, server.url + (options.query || ""), options);
    await body(page);
  } finally {
    await browser.close();
  }
}

test("the first frame is drawn and the main menu arrives", {timeout: 120000}, async () => {
  await withGame({}, async (page) => {
    const d = await dump(page);
    assert.equal(d.scene, "MainScene");
    const png = await keep(page, "main-menu");
    assert.ok(await colours(page, png) > 500, "a drawn menu, not a blank canvas");
    assert.ok(!page.consoleLines.some((l) => l.startsWith("pageerror")), page.consoleLines.join("\n"));
  });
});

// Clicks a control by `press`, buys the skin right of the equipped one and
// returns the dump before and after.
async function buyASkin(page, press) {
  await press(page, accept);
  await command(page, "wait 1");
  await press(page, menu + "ButtonShop");
  // The full-screen advertisement that may come with the shop closes by itself.
  await command(page, "wait 6");
  const opened = await command(page, "print Canvas/Menus/ShopMain");
  assert.match(opened, /active=1/, "the shop opened");
  const before = await dump(page);
  await press(page, shop + "Body/ArrowRight");
  await command(page, "wait 1");
  await press(page, shop + "Body/ButtonBuy");
  await command(page, "wait 1");
  return {before, after: await dump(page)};
}

function assertBought({before, after}) {
  assert.ok(after.globals.totalCoins < before.globals.totalCoins,
    `coins paid: ${before.globals.totalCoins} -> ${after.globals.totalCoins}`);
  assert.equal(after.prefs.TotalCoins, after.globals.totalCoins, "the new total is saved");
  assert.notEqual(after.prefs.ShopItems, before.prefs.ShopItems, "the bought skin is recorded");
}

test("a mouse click opens the shop and buys a skin", {timeout: 120000}, async () => {
  await withGame({query: "?script=rich.txt"}, async (page) => {
    const bought = await buyASkin(page, click);
    await keep(page, "shop");
    assertBought(bought);
  });
});

test("a tap on a phone-sized touch screen opens the shop and buys a skin", {timeout: 120000}, async () => {
  const phone = {query: "?script=rich.txt", width: 390, height: 844, scale: 3, touch: true};
  await withGame(phone, async (page) => {
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(size, [390 * 3, 844 * 3], "drawn at the device's pixel ratio");
    assertBought(await buyASkin(page, tap));
    await keep(page, "shop-phone");
  });
});

// From the menu into free play; the full-screen advertisement that may come
// first closes by itself.
async function startPlay(page, press) {
  await press(page, accept);
  await command(page, "wait 1");
  await press(page, menu + "FreeSpin");
  await untilScene(page, "GamePlay");
  await command(page, "wait 6");
}

function score(text) {
  const m = /text="([^"]*)"/.exec(text);
  return m ? Number(m[1].replace(/\D/g, "")) : NaN;
}

async function flick(page) {
  const {x, y} = await where(page, "SpinnerHolder/Spinner");
  await page.mouse.move(x + 120, y);
  await page.mouse.down();
  for (let i = 1; i <= 6; ++i) await page.mouse.move(x + 120 - i * 10, y - i * 40);
  await page.mouse.up();
}

test("a flick of the mouse turns the spinner and scores", {timeout: 120000}, async () => {
  await withGame({}, async (page) => {
    await startPlay(page, click);
    await flick(page);
    await command(page, "wait 2");
    await keep(page, "play");
    const scored = score(await command(page, "print Canvas/HUD/ScoreHolder/ScoreText"));
    assert.ok(scored > 0, "points scored");
  });
});

test("a touch flick turns the spinner and scores", {timeout: 120000}, async () => {
  await withGame({width: 390, height: 844, scale: 3, touch: true}, async (page) => {
    await startPlay(page, tap);
    const {x, y} = await where(page, "SpinnerHolder/Spinner");
    const cdp = await page.createCDPSession();
    const point = (px, py) => [{x: px, y: py}];
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: point(x + 80, y)});
    for (let i = 1; i <= 6; ++i)
      await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: point(x + 80 - i * 8, y - i * 30)});
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
    await command(page, "wait 2");
    const scored = score(await command(page, "print Canvas/HUD/ScoreHolder/ScoreText"));
    assert.ok(scored > 0, "points scored");
  });
});

test("hiding the page pauses the game in play", {timeout: 120000}, async () => {
  await withGame({}, async (page) => {
    await startPlay(page, click);
    await flick(page);
    await command(page, "wait 1");
    assert.equal((await dump(page)).timeScale, 1);
    const other = await page.browser().newPage();
    await other.bringToFront();
    assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
    await page.bringToFront();
    await command(page, "frames 3");
    const d = await dump(page);
    assert.equal(d.timeScale, 0, "paused");
    assert.match(await command(page, "print Canvas/PopUps/PopUpPause"), /active=1/);
    assert.ok(d.prefs.VremeQuit, "the time of leaving is saved");
  });
});

test("the device's reduce-motion setting is the switch's first value", {timeout: 120000}, async () => {
  const prepare = (page) => page.emulateMediaFeatures([{name: "prefers-reduced-motion", value: "reduce"}]);
  await withGame({prepare}, async (page) => {
    const d = await dump(page);
    assert.equal(d.globals.reduceMotion, true);
    assert.equal(d.prefs.ReduceMotion, undefined, "nothing is stored until the player chooses");
  });
});
