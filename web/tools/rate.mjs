import { openSite } from '../tests/browser.mjs';
const [siteDir, replay] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const site = await openSite({
  folder: siteDir,
  extras: { 'bench.replay': replay },
  width: 1280,
  height: 1100,
});
try {
  const { page } = site;
  for (let i = 0; i < 3; i++) {
    await page.goto(`${site.base}?replay=bench.replay&fast`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.dravick2.retraces() > 1000, {
      timeout: 60000,
      polling: 50,
    });
    const a = await page.evaluate(() => [performance.now(), window.dravick2.retraces()]);
    await sleep(500);
    const b = await page.evaluate(() => [performance.now(), window.dravick2.retraces()]);
    console.log('retraces/s', ((b[1] - a[1]) / ((b[0] - a[0]) / 1000)).toFixed(0));
  }
} finally {
  await site.close();
}
