#include "web/WebGame.h"

// The browser build's program: starts the game on the page and hands the frames to the browser.
int main() {
    return web::WebGame::Launch();
}
