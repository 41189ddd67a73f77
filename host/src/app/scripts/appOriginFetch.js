// This engine's fetch() refuses custom schemes, while XMLHttpRequest serves
// them. Requests for the application's own files therefore go through XHR so
// that page code (translations, version file) can use fetch() as anywhere else.
(function () {
  'use strict';
  var nativeFetch = window.fetch;
  var appProtocol = location.protocol;

  function parseHeaders(text) {
    var headers = new Headers();
    text.trim().split(/[\r\n]+/).forEach(function (line) {
      var colon = line.indexOf(':');
      if (colon > 0) headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
    });
    return headers;
  }

  window.fetch = function (input, init) {
    var url;
    try {
      url = new URL(input instanceof Request ? input.url : String(input), location.href);
    } catch (error) {
      return nativeFetch.apply(this, arguments);
    }
    if (url.protocol !== appProtocol) return nativeFetch.apply(this, arguments);
    init = init || {};
    var method = init.method || (input instanceof Request ? input.method : 'GET');
    var signal = init.signal || (input instanceof Request ? input.signal : null);
    return new Promise(function (resolve, reject) {
      if (signal && signal.aborted) {
        reject(new DOMException('The operation was aborted.', 'AbortError'));
        return;
      }
      var xhr = new XMLHttpRequest();
      xhr.open(method, url.href);
      xhr.responseType = 'arraybuffer';
      new Headers(init.headers || (input instanceof Request ? input.headers : undefined)).forEach(function (value, name) {
        xhr.setRequestHeader(name, value);
      });
      xhr.onload = function () {
        var response = new Response(xhr.response, {
          status: xhr.status || 200,
          statusText: xhr.statusText,
          headers: parseHeaders(xhr.getAllResponseHeaders()),
        });
        Object.defineProperty(response, 'url', { value: url.href });
        resolve(response);
      };
      xhr.onerror = function () { reject(new TypeError('Failed to fetch')); };
      xhr.onabort = function () { reject(new DOMException('The operation was aborted.', 'AbortError')); };
      if (signal) signal.addEventListener('abort', function () { xhr.abort(); });
      xhr.send(method === 'GET' || method === 'HEAD' ? null : init.body);
    });
  };
})();
