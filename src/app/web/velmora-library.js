// The page's functions the web build's platform code calls (declared extern "C" in the *_Web.cpp files).
// Answers that come later (a share, a fetch) go back through the game's exported functions.

mergeInto(LibraryManager.library, {
  // ---- the page ----
  // What SDL's own JavaScript calls (emscripten's SDL port would bring these in).
  velmora_page_width__deps: ["$autoResumeAudioContext", "$dynCall"],
  velmora_page_width: function () {
    return Math.max(1, Math.round(window.innerWidth));
  },
  velmora_page_height: function () {
    return Math.max(1, Math.round(window.innerHeight));
  },
  velmora_storage_lock: function () {
    return Module.velmoraLock === undefined ? -1 : Module.velmoraLock ? 1 : 0;
  },
  velmora_problem: function (text) {
    if (Module.velmoraProblem) Module.velmoraProblem(UTF8ToString(text));
  },
  velmora_sync: function () {
    if (Module.velmoraSync) Module.velmoraSync();
  },
  velmora_started: function () {
    if (Module.velmoraStarted) Module.velmoraStarted();
  },
  velmora_leave: function () {
    if (Module.velmoraLeave) Module.velmoraLeave();
  },
  velmora_backdrop: function (r, g, b) {
    document.documentElement.style.background = "rgb(" + r + "," + g + "," + b + ")";
  },

  // ---- links: opened from the frame that handled the tap, which the browser still counts as the
  // player's gesture; noopener, so the page opened gets no handle on the game's.
  velmora_open_link: function (url) {
    window.open(UTF8ToString(url), "_blank", "noopener");
  },

  // ---- downloads (the gallery) ----
  velmora_download: function (name, type, bytes, size) {
    var fileName = UTF8ToString(name);
    var file = new File([HEAPU8.slice(bytes, bytes + size)], fileName, {type: UTF8ToString(type)});
    Module.velmoraDownload(file, fileName);
  },

  // ---- the share sheet: navigator.share where the browser shares files, else a download of the
  // picture and the link (or text) copied. Answers velmora_share_done(sheet, id, shared, target) with
  // target 1 the browser's sheet, 2 a download, 3 the clipboard.
  velmora_share: function (sheet, id, name, type, bytes, size, subject, text, url) {
    var fileName = UTF8ToString(name);
    var data = {title: UTF8ToString(subject), text: UTF8ToString(text)};
    var link = UTF8ToString(url);
    if (link) data.url = link;
    var file = null;
    if (size > 0) {
      file = new File([HEAPU8.slice(bytes, bytes + size)], fileName, {type: UTF8ToString(type) || "image/png"});
      data.files = [file];
    }
    var answer = function (shared, target) {
      if (Module.velmoraGoneSheets && Module.velmoraGoneSheets.has(sheet)) return;
      Module._velmora_share_done(sheet, id, shared, target);
    };
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
      navigator.share(data).then(function () { answer(1, 1); }, function () { answer(0, 0); });
      return;
    }
    if (file) Module.velmoraDownload(file, fileName);
    var copy = link || data.text;
    if (copy && navigator.clipboard) navigator.clipboard.writeText(copy).catch(function () {});
    answer(1, file ? 2 : 3);
  },
  // ---- the clipboard: the text the player copies (a look's code).
  velmora_copy_text: function (text) {
    var copy = UTF8ToString(text);
    if (navigator.clipboard) navigator.clipboard.writeText(copy).catch(function () {});
  },
  velmora_sheet_gone: function (sheet) {
    (Module.velmoraGoneSheets = Module.velmoraGoneSheets || new Set()).add(sheet);
  },

  // ---- the web client: fetch with a total timeout and a cap on the body, checked as it streams in.
  // Answers velmora_fetch_done(owner, id, status, bytes, size, end) with end 0 fetched, 1 too large,
  // 2 timed out, 3 not reached.
  velmora_fetch: function (owner, id, address, maxBytes, timeoutMs) {
    var url = UTF8ToString(address);
    var key = owner + ":" + id;
    var ctl = new AbortController();
    var fetches = (Module.velmoraFetches = Module.velmoraFetches || new Map());
    var timedOut = false;
    var timer = setTimeout(function () { timedOut = true; ctl.abort(); }, timeoutMs);
    fetches.set(key, ctl);
    var finish = function (status, bytes, end) {
      clearTimeout(timer);
      if (fetches.get(key) !== ctl) return;  // dropped by the game
      fetches.delete(key);
      var n = bytes ? bytes.length : 0;
      var p = n ? _malloc(n) : 0;
      if (n) HEAPU8.set(bytes, p);
      Module._velmora_fetch_done(owner, id, status, p, n, end);
      if (p) _free(p);
    };
    fetch(url, {signal: ctl.signal, credentials: "omit", redirect: "follow"}).then(function (r) {
      var declared = Number(r.headers.get("content-length"));
      if (declared > maxBytes) {
        ctl.abort();
        return finish(r.status, null, 1);
      }
      var reader = r.body.getReader();
      var chunks = [];
      var total = 0;
      var next = function () {
        return reader.read().then(function (part) {
          if (part.done) {
            var all = new Uint8Array(total);
            var at = 0;
            chunks.forEach(function (c) { all.set(c, at); at += c.length; });
            return finish(r.status, all, 0);
          }
          total += part.value.length;
          if (total > maxBytes) {
            ctl.abort();
            return finish(r.status, null, 1);
          }
          chunks.push(part.value);
          return next();
        });
      };
      return next();
    }).catch(function () { finish(0, null, timedOut ? 2 : 3); });
  },
  velmora_fetch_drop: function (owner, id) {
    var key = owner + ":" + id;
    var fetches = Module.velmoraFetches;
    var ctl = fetches && fetches.get(key);
    if (!ctl) return;
    fetches.delete(key);
    ctl.abort();
  },

  // ---- the keyboard (the hidden text element of the page's script) ----
  velmora_keyboard_show: function (x, y, w, h) {
    if (Module.velmoraKeyboard) Module.velmoraKeyboard.show(x, y, w, h);
  },
  velmora_keyboard_hide: function () {
    if (Module.velmoraKeyboard) Module.velmoraKeyboard.hide();
  },
  // The shown text fields: count rectangles of four floats (left, top, right, bottom in CSS pixels).
  velmora_keyboard_fields: function (rects, count) {
    if (Module.velmoraKeyboard) Module.velmoraKeyboard.fields = Array.from(HEAPF32.subarray(rects >> 2, (rects >> 2) + 4 * count));
  },
});
