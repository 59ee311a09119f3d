// What the page around the game does for it: the browser's back gesture and
// button act as the back key (a history entry is kept while the game runs),
// a hidden page is the application in the background, and the page never
// scrolls, zooms or opens a long-press menu over the canvas.
#pragma once

namespace BrowserPage {

// Keeps the history entry, listens for the browser's back and for the page
// being hidden and shown.
void Install();
// Once a frame: a back asked for since the last frame becomes the back key.
void Frame();
// The canvas's size in page units, as the page's style lays it out.
void CanvasCssSize(int& width, int& height);

}  // namespace BrowserPage
