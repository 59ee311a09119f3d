// The player's data in the browser's storage: a reload of the same profile
// keeps the coins, the bought skin and the streak; a browser killed in the
// middle of a series of saves leaves the store as it was after one of them,
// never broken, and what a reload showed is not lost by the next; a browser
// that keeps nothing still plays, and says so once.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {serve, site, launch, profile, open, command, dump, click, accept} from "./harness.js";

const menu = "Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/";
const shop = "Canvas/Menus/ShopMain/AnimationHolder/";

let server;
before(async () => {
  server = await serve(site, (request, response) => {
    if (!request.url.startsWith("/rich.txt")) return false;
    response.writeHead(200, {"Content-Type": "text/plain"});
    response.end("pref TotalCoins 5000\n");
    return true;
  });
});
after(async () => server.close());

// One visit of the player with this profile; `body` plays it.
async function visit(userDataDir, query, body) {
  const {browser} = await launch(userDataDir);
  try {
    const page = await open(browser, server.url + query);
    const result = await body(page, browser);
    // Closed as a player closes the tab: the page is told it is hidden.
    if (!page.isClosed()) await page.close();
    return result;
  } finally {
    await browser.close();
  }
}

test("a reload keeps the coins, the bought skin and the streak", {timeout: 180000}, async () => {
  const player = profile();
  const saved = await visit(player, "?script=rich.txt", async (page) => {
    await click(page, accept);
    await command(page, "wait 1");
    await click(page, menu + "ButtonShop");
    await command(page, "wait 6");
    await click(page, shop + "Body/ArrowRight");
    await command(page, "wait 1");
    await click(page, shop + "Body/ButtonBuy");
    await command(page, "wait 1");
    const d = await dump(page);
    assert.ok(d.globals.totalCoins < 5000, "a skin was bought");
    return d.prefs;
  });
  await visit(player, "", async (page) => {
    const d = await dump(page);
    for (const key of ["TotalCoins", "ShopItems", "LevelReward"]) assert.deepEqual(d.prefs[key], saved[key], key);
    assert.ok(d.prefs.VremeQuit, "the last visit is kept for the streak");
    assert.equal(d.globals.totalCoins, saved.TotalCoins);
  });
});

test("a browser killed during a series of saves keeps one whole save", {timeout: 180000}, async () => {
  const player = profile();
  await visit(player, "", async (page) => {
    await command(page, "pref TotalCoins 1000");
    await command(page, "background");
    await command(page, "foreground");
    await command(page, "wait 1");
  });
  const {browser} = await launch(player);
  const page = await open(browser, server.url);
  // Forty saves, each of a new total, as fast as the game makes them; the
  // browser is killed while they go on.
  page.evaluate(() => {
    for (let i = 1; i <= 40; ++i) {
      window.spinner.command(`pref TotalCoins ${1000 + i}`);
      window.spinner.command("background");
      window.spinner.command("foreground");
      window.spinner.command("frames 1");
    }
  });
  await new Promise((resolve) => setTimeout(resolve, 700));
  browser.process().kill("SIGKILL");
  await new Promise((resolve) => browser.process().once("exit", resolve));

  const shown = await visit(player, "", async (page) => {
    const d = await dump(page);
    assert.ok(Number.isInteger(d.prefs.TotalCoins), JSON.stringify(d.prefs));
    assert.ok(d.prefs.TotalCoins >= 1000 && d.prefs.TotalCoins <= 1040, `one of the saves: ${d.prefs.TotalCoins}`);
    assert.ok(!page.consoleLines.some((l) => /damaged|malformed/.test(l)), page.consoleLines.join("\n"));
    return d.prefs.TotalCoins;
  });
  await visit(player, "", async (page) => {
    assert.equal((await dump(page)).prefs.TotalCoins, shown, "what a reload showed stays");
  });
});

test("with the browser's storage refused the game plays on and says so once", {timeout: 120000}, async () => {
  const {browser} = await launch();
  try {
    // As a private window that keeps nothing: no IndexedDB at all.
    const prepare = (page) => page.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", {value: undefined}));
    const page = await open(browser, server.url, {prepare});
    const note = await page.$eval("#note", (n) => ({text: n.textContent, shown: n.style.display !== "none"}));
    assert.match(note.text, /Progress will not be kept in this browser/);
    assert.ok(note.shown, "the note is on screen");
    await click(page, accept);
    await command(page, "pref TotalCoins 777");
    await command(page, "background");
    await command(page, "foreground");
    await command(page, "wait 0.5");
    const d = await dump(page);
    assert.equal(d.globals.totalCoins, 100, "the game plays on");
    // The page's own word (the game's log says it too, once, at its start).
    const told = page.consoleLines.filter((l) => /^progress will not be kept/.test(l));
    assert.equal(told.length, 1, page.consoleLines.join("\n"));
  } finally {
    await browser.close();
  }
});
