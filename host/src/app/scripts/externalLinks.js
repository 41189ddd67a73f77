// Links meant for another window (target "_blank", or Ctrl/Shift held) open in
// the system's browser or mail/phone program instead of inside the program.
(function () {
  'use strict';
  var nextId = -1; // negative ids never meet the page bridge's own call ids
  var external = ['http:', 'https:', 'mailto:', 'tel:'];
  window.addEventListener('click', function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    var path = event.composedPath();
    var anchor = null;
    for (var i = 0; i < path.length; i++) {
      if (path[i] instanceof HTMLAnchorElement) { anchor = path[i]; break; }
    }
    if (!anchor || !anchor.href) return;
    if (!(anchor.target === '_blank' || event.ctrlKey || event.shiftKey)) return;
    var url;
    try { url = new URL(anchor.href); } catch (error) { return; }
    if (external.indexOf(url.protocol) < 0) return;
    event.preventDefault();
    window.__TOVU_IPC__.post(JSON.stringify({
      kind: 'invoke', id: nextId--, cmd: 'opener_open_url', args: { url: url.href },
    }));
  });
})();
