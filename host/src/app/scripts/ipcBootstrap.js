// Host IPC transport for the page, installed before any page script runs.
// The page-side bridge (client/src/desktop) frames calls on top of it; its
// presence is how the page knows it runs inside the desktop program.
(function () {
  'use strict';
  if (window.__TOVU_IPC__) return;
  // The first frame tells the host a new document started.
  var outbox = [JSON.stringify({ kind: 'hello' })];
  var listeners = [];
  var host = null;

  function connect() {
    if (!(window.qt && window.qt.webChannelTransport)) {
      setTimeout(connect, 5);
      return;
    }
    new QWebChannel(window.qt.webChannelTransport, function (channel) {
      host = channel.objects.tovu;
      host.message.connect(function (frame) {
        for (var i = 0; i < listeners.length; i++) {
          try { listeners[i](frame); } catch (error) { console.error(error); }
        }
      });
      outbox.splice(0).forEach(function (frame) { host.post(frame); });
    });
  }
  connect();

  Object.defineProperty(window, '__TOVU_IPC__', {
    value: Object.freeze({
      post: function (frame) { if (host) host.post(frame); else outbox.push(frame); },
      onMessage: function (listener) { listeners.push(listener); },
    }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
