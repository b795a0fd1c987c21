// Plays the web build in Debian's headless Chromium as a phone would (390 x 844 CSS
// pixels, device scale 3, touch): the main menu appears, a new design gets another
// bottom, another colour and a ribbon by touch taps, it is saved, and after a reload of
// the page it is in the Load list and loads back; the large fonts arrive only with a
// language that needs them. The page must log no console error.
//   node web/test/browser-test.mjs [BUILD_FOLDER] [SCREENSHOT_FOLDER]
// Prints the download size (gzip as served) and the time to the first interactive frame.
import { existsSync } from "node:fs";
import { mkdir } from "node:fs/promises";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serve } from "../serve.mjs";

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const BUILD = resolve(process.argv[2] || join(ROOT, "build-web/bin"));
const SHOTS = resolve(process.argv[3] || join(ROOT, "docs/screenshots"));
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

const results = [];
let openPage = null;  // for a picture of the screen when a step fails
function check(name, condition, detail = "") {
  results.push({ name, ok: Boolean(condition) });
  console.log(`${condition ? "ok" : "FAILED"} - ${name}${detail ? ` (${detail})` : ""}`);
  if (!condition) throw new Error(`${name} ${detail}`);
}

/** The game as the page exposes it: state dumps, object positions, touch taps. */
class Game {
  constructor(page) {
    this.page = page;
  }

  state() {
    return this.page.evaluate(() => window.atelier.state());
  }

  /** Waits until `read(state)` is truthy; returns it. */
  async until(what, read, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < end) {
      try {
        last = read(await this.state());
      } catch {
        last = undefined;
      }
      if (last) return last;
      await this.page.waitForTimeout(500);  // a dump takes the page's main thread a while
    }
    throw new Error(`timed out waiting for ${what} (last: ${JSON.stringify(last)})`);
  }

  async canvasOrigin() {
    const box = await this.page.locator("#canvas").boundingBox();
    return [box.x, box.y, box.width, box.height];
  }

  /** A touch tap on the object at scene path `path`, where the game draws it, once it
   * shows (a strip's cards come a few frames after the strip). */
  async tap(path) {
    let point = null;
    for (let waited = 0; !point && waited < 20; ++waited) {
      point = await this.page.evaluate((p) => window.atelier.tapPoint(p), path);
      if (!point) await this.settle(0.5);
    }
    if (!point) throw new Error(`"${path}" is not on the screen`);
    const [x, y] = await this.canvasOrigin();
    await this.page.touchscreen.tap(x + point[0], y + point[1]);
  }

  /** Taps `path` until `read(state)` holds, as a player taps again when an animation ate
   * the first tap (three tries, six seconds each); returns what `read` gave. */
  async tapUntil(path, what, read) {
    for (let attempt = 1; ; ++attempt) {
      await this.tap(path);
      try {
        return await this.until(what, read, 6);
      } catch (error) {
        if (attempt === 3) throw error;
      }
    }
  }

  /** {left, top, right, bottom} of an interface object in CSS pixels from the canvas's
   * top-left, or null when it is not active. */
  screenRect(path) {
    return this.page.evaluate((p) => window.atelier.screenRect(p), path);
  }

  /** A one-finger touch drag between two points (CSS pixels from the canvas's top-left),
   * spread over `steps` moves. */
  async drag(from, to, steps = 12) {
    const [x, y] = await this.canvasOrigin();
    const at = (p) => [{ x: x + p[0], y: y + p[1] }];
    const session = await this.page.context().newCDPSession(this.page);
    const touch = (type, touchPoints) => session.send("Input.dispatchTouchEvent", { type, touchPoints });
    await touch("touchStart", at(from));
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.settle(0.15);
      await touch("touchMove", at([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]));
    }
    await this.settle(0.3);
    await touch("touchEnd", []);
    await session.detach();
  }

  /** The phone's back gesture; resolves once the game has drawn a few frames since, so
   * that the next look at its state sees what the gesture did however slow frames are. */
  async back() {
    const start = (await this.state()).engine.frame;
    await this.page.keyboard.press("Escape");
    await this.until("frames after the back gesture", (s) => s.engine.frame >= start + 5, 60);
  }

  /** Waits for the part highlight and the strip to come to rest: the game ignores part
   * taps meanwhile. Both run by frames, which software WebGL draws slowly. */
  calm() {
    return this.until("the highlight to end", (s) => !s.animateMaterial && !s.strip.scrolling, 180);
  }

  settle(seconds) {
    return this.page.waitForTimeout(seconds * 1000);
  }
}

/** Bytes of `file` as the server sends it to a browser that accepts gzip. */
async function servedSize(base, file) {
  const response = await fetch(`${base}/${file}`, { headers: { "Accept-Encoding": "gzip" } });
  return Number(response.headers.get("content-length"));
}

const menu = (name) => (state) => state.CurrentMenu === name;
const activeObject = (path) => (state) => {
  let node = state.objects;
  for (const name of path.split("/")) node = node && node[name];
  return node && node["@activeInHierarchy"];
};

/** The back gesture until the menu `name` shows (at most five times). */
async function backTo(game, name) {
  for (let i = 0; i < 5 && (await game.state()).CurrentMenu !== name; ++i) {
    await game.back();
    await game.settle(1.5);
  }
  await game.until(name, menu(name));
  await game.settle(1);
}

async function playNewDesign(game) {
  await game.tapUntil("Canvas/MainMenu/Buttons/NewDesign", "the model choice", menu("SelectModels"));
  await game.settle(2);

  await game.tapUntil("Canvas/SelectModels/DressMap/Holder/DressBottoms", "the bottoms strip",
    (s) => s.strip.scrollOpen && s.strip.partToRefresh === "DressBottoms");
  await game.settle(1.5);
  await game.tap("3DScroll/ScrollHolder/DressPart_2");
  const bottom = await game.until("bottom 2 on the model", (s) => s.dress.dressBottom.id === 2 && s.dress.dressBottom);
  check("a bottom card tapped by touch dresses the model", bottom.id === 2);
  await game.settle(1);

  await game.tap("Canvas/SelectModels/AddAccessoriesEditMaterial/EditMaterial");
  const first = await game.until("the material screen", (s) => s.CurrentMenu === "TutorialPattern" || s.CurrentMenu === "EditMaterialDress" ? s.CurrentMenu : null);
  if (first === "TutorialPattern") {
    await game.settle(0.5);
    await game.tap("Canvas/TutorialPattern/Card/Close");
    await game.until("the material screen", menu("EditMaterialDress"));
  }
  await game.settle(1);
  await game.calm();
  const before = (await game.state()).dress.dressBottom.refToDressMat.color1;
  await game.tapUntil("Canvas/EditMaterialDress/Holder/ButtonsHolder/Color1", "the colour strip",
    (s) => s.strip.scrollOpen && s.strip.partToRefresh === "RedColor");
  await game.settle(1.5);
  await game.tap("3DScroll/ScrollHolder/DressPart_1");  // the second swatch of the strip: cream
  const colour = await game.until("another colour", (s) => s.dress.dressBottom.refToDressMat.color1 !== before && s.dress.dressBottom.refToDressMat.color1);
  check("a colour card changes the bottom's colour", colour !== before, `${before} -> ${colour}`);
  await backTo(game, "SelectModels");

  const strip = (part) => (s) => s.strip.scrollOpen && s.strip.partToRefresh === part;
  await game.calm();
  await game.tapUntil("3dScene/Model/RotationHolder/Dress/DressTops", "the tops strip", strip("DressTops"));
  await game.settle(2.5);
  await game.calm();
  await game.tapUntil("Canvas/SelectModels/AddAccessoriesEditMaterial/Ribbons", "the ribbons strip", strip("Ribbons"));
  await game.calm();
  await game.tap("3DScroll/ScrollHolder/DressPart_2");  // the third card of the strip: a bow with tails
  await game.settle(2);
  await game.tap("3dScene/Model/RotationHolder/Dress/DressTops");  // the bodice
  const ribbon = await game.until("a placed ribbon", (s) => s.dress.lisOfAccessories?.[0]?.placedOnDressPart && s.dress.lisOfAccessories[0]);
  check("a ribbon is placed on the dress by touch", ribbon.placedOnDressPart === "DressTops", ribbon.object);
  // Back closes the editor, then the strip, and brings the save button.
  for (let i = 0; i < 4 && !(await game.state()).menuSwitches.saveDesignBtn; ++i) {
    await game.back();
    await game.settle(1.5);
  }
  await game.until("the save button", (s) => s.CurrentMenu === "SelectModels" && s.menuSwitches.saveDesignBtn);
  await game.calm();
  await game.settle(2);
  await game.page.screenshot({ path: join(SHOTS, "web-dressed-model.png") });
  await game.tap("Canvas/OtherPartsOfMenu/BottomMenu/SaveDesignHolder/SaveDesignBtn");
  // Saving keeps the player in the editor; the thumbnail is taken a frame later.
  await game.settle(3);
  await game.until("the editor after saving", menu("SelectModels"));
  await backTo(game, "MainMenu");
  return { bottom: 2, colour, ribbon: ribbon.object };
}

async function main() {
  if (!existsSync(join(BUILD, "atelier.wasm"))) {
    console.log(`SKIPPED: the web build is not built (${BUILD}); run scripts/web --build`);
    return 0;
  }
  await mkdir(SHOTS, { recursive: true });
  const server = await serve(BUILD, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-sandbox"],
  });
  const errors = [];
  try {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    openPage = page;
    page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
    page.on("pageerror", (error) => errors.push(error.message));
    const fontRequests = [];
    page.on("request", (request) => {
      if (/\/Fonts\/.*\.(otf|ttf)$/.test(request.url())) fontRequests.push(request.url());
    });
    const game = new Game(page);

    await page.goto(base + "/");
    const interactive = await page.waitForFunction(() => {
      const point = window.atelier && window.Module.calledRun && window.atelier.tapPoint("Canvas/MainMenu/Buttons/NewDesign");
      return point ? performance.now() : null;
    }, null, { timeout: 60000, polling: 50 });
    const seconds = (await interactive.jsonValue()) / 1000;
    await game.until("the main menu", menu("MainMenu"));
    check("the main menu appears", true, `first interactive frame after ${seconds.toFixed(2)} s`);
    await game.settle(1.5);
    await page.screenshot({ path: join(SHOTS, "web-main-menu.png") });

    const design = await playNewDesign(game);
    // The saved files reach IndexedDB after the game's writes: wait for the last copy.
    await game.settle(1);
    await page.waitForFunction(() => !window.atelier.savingData(), null, { timeout: 20000 });

    await page.reload();
    await game.until("the main menu after the reload", (s) => s && menu("MainMenu")(s), 60);
    await game.settle(1);
    await game.tap("Canvas/MainMenu/Buttons/LoadDesign");
    await game.until("the Load list", menu("Load"));
    await game.settle(1.5);
    const listed = await game.until("the saved design in the Load list",
      activeObject("Canvas/Load/Panel/Holder/ScrollRect/Content/Button_1"));
    check("after a reload the saved design is in the Load list", listed);
    // The player's design follows the built-in ones: drag the list up within its view
    // until the design's Load button shows well inside it.
    const load = "Canvas/Load/Panel/Holder/ScrollRect/Content/Button_1/Holder/Buttons/Load";
    const view = await game.screenRect("Canvas/Load/Panel/Holder/ScrollRect");
    const height = view.bottom - view.top;
    const visible = async () => {
      const point = await page.evaluate((p) => window.atelier.tapPoint(p), load);
      return point && point[1] > view.top + 0.1 * height && point[1] < view.bottom - 0.1 * height;
    };
    const middle = (view.left + view.right) / 2;
    for (let i = 0; i < 6 && !(await visible()); ++i) {
      await game.drag([middle, view.bottom - 0.1 * height], [middle, view.top + 0.2 * height]);
      await game.settle(2);
    }
    await game.tap(load);
    const loaded = await game.until("the saved design loaded",
      (s) => s.CurrentMenu === "SelectModels" && s.dress.lisOfAccessories?.length ? s.dress : null);
    check("it loads back with its bottom and ribbon", loaded.dressBottom.id === design.bottom &&
      loaded.dressBottom.refToDressMat.color1 === design.colour && loaded.lisOfAccessories.length === 1);

    // The CJK and Korean fonts come only when a text needs them: not for English, and
    // all of them once the player picks Japanese.
    check("an English session downloads no CJK or Korean font", fontRequests.length === 0, fontRequests.join(" "));
    await page.evaluate(() =>
      window.atelier.sendMessage("ScriptsHolder", "LanguageManager", "ClickOnLanguage", "Japan"));
    await page.waitForFunction(() => ["NotoSansCJKsc-Subset.otf", "NotoSansCJKjp-Subset.otf", "NanumGothic.ttf"]
      .every((file) => window.FS.analyzePath("/Resources/Fonts/" + file).exists), null, { timeout: 60000 });
    check("Japanese texts fetch the CJK and Korean fonts", fontRequests.length === 3, fontRequests.join(" "));
    await game.settle(3);
    await page.screenshot({ path: join(BUILD, "..", "web-japanese.png") });  // to look at, not kept

    check("the page logged no console error", errors.length === 0, errors.slice(0, 3).join(" | "));
    const wasm = await servedSize(base, "atelier.wasm");
    const data = await servedSize(base, "atelier.data");
    const js = (await servedSize(base, "atelier.js")) + (await servedSize(base, "atelier.worker.js"));
    const mb = (bytes) => (bytes / 1e6).toFixed(1);
    console.log(`download (gzip as served): wasm ${mb(wasm)} MB + data ${mb(data)} MB + js ${mb(js)} MB = ${mb(wasm + data + js)} MB`);
    console.log(`first interactive frame: ${seconds.toFixed(2)} s`);
  } catch (error) {
    const picture = join(BUILD, "..", "browser-test-failure.png");
    await openPage?.screenshot({ path: picture }).catch(() => {});
    console.log(`the screen at the failure: ${picture}`);
    throw error;
  } finally {
    await browser.close();
    server.close();
  }
  return 0;
}

let exitCode = 1;
try {
  exitCode = await main();
} catch (error) {
  console.log(`FAILED - ${error.message}`);
  results.push({ ok: false });
}
const failed = results.filter((r) => !r.ok).length;
if (results.length) console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : exitCode);
