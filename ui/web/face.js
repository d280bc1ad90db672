// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the web face: makes the elements the C++ face asks for,
// shows what it tells them, hands the student's events back to it, and paints
// the picture boxes and the windowless layer at the next animation frame.

mergeInto(LibraryManager.library, {
  $Orvane: {
    controls: [],
    timers: [],
    // A message box is open: the handler that opened it waits for OK, and no
    // other event or tick reaches the program meanwhile.
    busy: false,
    // The form's scale: fitted to the browser window, or a zoom step the
    // student chose with Ctrl+Plus, Ctrl+Minus or Ctrl+0 (until the window
    // is resized, which fits it again, as a resized desktop window does).
    zoom: 1,
    chosenZoom: 0,
    frameQueued: false,
    // Canvases to paint at the next frame, by handle: the area that changed,
    // or null for the whole canvas.
    dirtyCanvases: {},
    windowlessDirty: false,
    pendingCaptions: [],
    pendingWords: [],
    ticking: 0,
    lastPaint: 0,
    tickPaintSpacing: 40,  // ms: 25 paints a second while acquiring
    form: function () { return document.getElementById('Form'); },
    // The element the next controls are made in: the main form, or the Lab's.
    containerId: 'Form',
    container: function () { return document.getElementById(Orvane.containerId); },
    // The Lab's panel under the form: shown by F2 or the address's #lab.
    openLab: function () {
      if (Orvane.busy) return;
      const panel = document.getElementById('LabPanel');
      if (!panel) return;
      Orvane.send('orvane_open_lab', []);
      panel.hidden = false;
      Orvane.applyZoom();
      panel.scrollIntoView({block: 'start'});
    },
    // A text of the page in the student's language, from the catalogue built
    // into the program.
    tr: function (text) {
      return ccall('orvane_translate', 'string', ['string'], [text]);
    },

    // The languages the student may want, best first: the address's ?lang=
    // (for this visit), the one last chosen on this page, then the browser's.
    languageWishes: function () {
      const wishes = [];
      const asked = new URLSearchParams(location.search).get('lang');
      if (asked) wishes.push(asked);
      try {
        const kept = localStorage.getItem('orvane.language');
        if (kept) wishes.push(kept);
      } catch (e) { /* storage may be off: nothing was kept */ }
      return wishes.concat(navigator.languages || [navigator.language || 'en']);
    },

    // The page around the form, in the language now in use: its lang and
    // direction, the landmarks' names, the footer and the language menu. The
    // forms keep their layout; their captions read in the language's
    // direction, set by the face.
    showLanguage: function (code, rightToLeft) {
      const root = document.documentElement;
      root.lang = code.replace('_', '-');
      root.dir = rightToLeft ? 'rtl' : 'ltr';
      const tr = Orvane.tr;
      const set = function (id, attribute, text) {
        const el = document.getElementById(id);
        if (!el) return;
        if (attribute) el.setAttribute(attribute, text);
        else el.textContent = text;
      };
      set('Form', 'aria-label', tr('Orvane, a simulated NMR spectrometer'));
      set('LabHeading', null, tr('Orvane Lab'));
      set('LabForm', 'aria-label', tr('Orvane Lab: experiments on the same magnet and sample'));
      set('AboutLicence', null, tr('licence'));
      set('AboutSource', null, tr('source'));
      set('AboutFree', null, tr('free software under the GNU GPL version 3 or later'));
      set('AboutTeachers', null, tr('for teachers'));
      const menu = document.getElementById('Language');
      if (menu) {
        menu.value = code;
        menu.setAttribute('aria-label', tr('Language'));
      }
      // The captions were fitted in the fonts of the language before; this
      // one's may still be on their way, and fit them again when they come.
      Orvane.fitCaptions();
      if (!Orvane.watchingFonts && document.fonts) {
        Orvane.watchingFonts = true;
        document.fonts.addEventListener('loadingdone', Orvane.fitCaptions);
      }
      if (document.fonts) document.fonts.ready.then(Orvane.fitCaptions);
    },

    // The language menu at the end of the footer's line, outside the form and
    // the footer's words: each language named in itself. A choice is kept for
    // the next visit.
    makeLanguageMenu: function () {
      if (document.getElementById('Language')) return;
      const place = document.createElement('div');
      place.id = 'LanguageMenu';
      const menu = document.createElement('select');
      menu.id = 'Language';
      JSON.parse(UTF8ToString(_orvane_languages())).forEach(function (language) {
        const option = document.createElement('option');
        option.value = language.code;
        option.textContent = language.name;
        option.lang = language.code.replace('_', '-');
        menu.appendChild(option);
      });
      menu.addEventListener('change', function () {
        try {
          localStorage.setItem('orvane.language', menu.value);
        } catch (e) { /* not kept: the choice holds for this visit */ }
        ccall('orvane_use_language', null, ['string'], [menu.value]);
      });
      place.appendChild(menu);
      const footer = document.getElementById('About');
      if (footer) footer.after(place);
      else document.body.appendChild(place);
    },

    // The numbers the C++ face uses, by name (ui/web/PageCodes.h).
    codeTable: null,
    codes: function () {
      if (!Orvane.codeTable) Orvane.codeTable = JSON.parse(UTF8ToString(_orvane_codes()));
      return Orvane.codeTable;
    },
    scale: function () { return (window.devicePixelRatio || 1) * Orvane.zoom; },

    // Every event goes through here; the handler it runs may open a message
    // box and wait for OK, so the call may settle later.
    // The exports take numbers only, so they are called directly: one that
    // opens a message box returns at once, and goes on from where it waited
    // when OK is pressed. What an export returns is returned (0 while busy).
    send: function (name, args) {
      if (Orvane.busy) return 0;
      const tick = name === 'orvane_tick';
      Orvane.inTick = tick;
      let result;
      try {
        result = Module['_' + name].apply(null, args);
      } finally {
        Orvane.inTick = false;
      }
      // A student's event shows what the program holds at once: the read-outs
      // the last ticks left waiting for a frame are shown with what the event
      // changed, so an Abort leaves on the page the time at which it stopped.
      if (!tick) Orvane.showCaptions();
      return result;
    },

    unite: function (a, b) {
      if (!a) return b;
      const left = Math.min(a.left, b.left), top = Math.min(a.top, b.top);
      const right = Math.max(a.left + a.width, b.left + b.width);
      const bottom = Math.max(a.top + a.height, b.top + b.height);
      return {left: left, top: top, width: right - left, height: bottom - top};
    },

    // Lays the form out at its scale: CSS pixels scale, the canvases are
    // painted afresh at the new density, nothing is a stretched bitmap.
    // The steps, the fit and the design size are the program's own (ui/Zoom.h).
    applyZoom: function () {
      const zoom = Orvane.chosenZoom || _orvane_fit_zoom(window.innerWidth, window.innerHeight - Orvane.footerHeight());
      const form = Orvane.form(), stage = document.getElementById('Stage');
      if (!form || !stage) return;
      Orvane.zoom = zoom;
      // CSS zoom lays the form out afresh at the scale: text is set at its
      // size, and no transformed layer is composited at every frame.
      form.style.zoom = zoom === 1 ? '' : String(zoom);
      stage.style.width = Math.floor(_orvane_form_width() * zoom) + 'px';
      stage.style.height = Math.floor(_orvane_form_height() * zoom) + 'px';
      // The Lab's form, of the same size, at the same zoom.
      const lab = document.getElementById('LabForm'), labStage = document.getElementById('LabStage');
      if (lab && labStage) {
        lab.style.zoom = form.style.zoom;
        labStage.style.width = stage.style.width;
        labStage.style.height = stage.style.height;
      }
      Orvane.controls.forEach(function (c, handle) { if (c.canvas) Orvane.dirtyCanvases[handle] = null; });
      Orvane.fitCaptions();
      Orvane.schedule();
    },

    // The page's lines outside the form keep their room: the one under it
    // (the program's licence) and, with a class's challenge, the one over it
    // (classroom.js). The form fits the window less those lines, so it never
    // covers a control.
    footerHeight: function () {
      return ['About', 'ClassChallenge'].reduce(function (height, id) {
        const line = document.getElementById(id);
        return height + (line ? line.getBoundingClientRect().height : 0);
      }, 0);
    },

    stepZoom: function (direction) {
      Orvane.chosenZoom = _orvane_next_zoom(Orvane.zoom, direction);
      Orvane.applyZoom();
    },

    // The window's keys, wherever the focus is: zoom and the full screen.
    windowKey: function (e) {
      if (Orvane.busy) return;
      const ctrl = e.ctrlKey || e.metaKey;
      if (ctrl && (e.key === '+' || e.key === '=')) Orvane.stepZoom(+1);
      else if (ctrl && e.key === '-') Orvane.stepZoom(-1);
      else if (ctrl && e.key === '0') Orvane.stepZoom(0);
      else if (e.key === 'F2' && !ctrl) Orvane.openLab();
      else if (e.key === 'F11' && !ctrl) {
        if (document.fullscreenElement) document.exitFullscreen();
        else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
      } else return;
      e.preventDefault();
    },

    // A key for the control with the focus, as ui::Key numbers it.
    controlKey: function (e) {
      if (e.ctrlKey || e.altKey || e.metaKey) return -1;
      const key = Orvane.codes().key;
      switch (e.key) {
        case 'ArrowLeft': return key.left;
        case 'ArrowRight': return key.right;
        case '-': return key.minus;
        case '+': return key.plus;
        case ' ': return key.space;
        case 'Enter': return key.enter;
      }
      return -1;
    },

    offerKey: function (handle, e) {
      const key = Orvane.controlKey(e);
      if (key < 0) return;
      if (Orvane.send('orvane_key', [handle, key])) {
        e.preventDefault();
        Orvane.controls[handle].usedKey = e.key;
      }
    },

    // Touch on a setting button: a tap is a left release, a press of half a
    // second a right release, a tap with two fingers a middle release.
    touch: function (el, handle) {
      let start = 0, fingers = 0;
      el.addEventListener('touchstart', function (e) {
        e.preventDefault();
        if (e.touches.length === 1) start = performance.now();
        fingers = Math.max(fingers, e.touches.length);
        el.classList.add('touched');
      }, {passive: false});
      el.addEventListener('touchend', function (e) {
        e.preventDefault();
        if (e.touches.length > 0) return;
        el.classList.remove('touched');
        const long = performance.now() - start >= 500;
        const mouse = Orvane.codes().mouse;
        const button = fingers >= 2 ? mouse.middle : long ? mouse.right : mouse.left;
        fingers = 0;
        Orvane.send('orvane_mouse_up', [handle, button]);
      }, {passive: false});
      el.addEventListener('touchcancel', function () {
        fingers = 0;
        el.classList.remove('touched');
      });
    },

    schedule: function () {
      // While the acquisition ticks, the ticks themselves paint.
      if (Orvane.frameQueued || Orvane.ticking > 0) return;
      Orvane.frameQueued = true;
      requestAnimationFrame(Orvane.paint);
    },

    // Everything drawn since the last paint, in one go: at the next frame
    // after an event, and while the acquisition ticks a hundred times a
    // second, from the tick once every 40 ms. The FID gains a few points and
    // the nuclei turn a little at each, and the browser has far less to lay
    // out, paint and composite than at every tick or every frame.
    paint: function () {
      Orvane.lastPaint = performance.now();
      Orvane.frameQueued = false;
      Orvane.showCaptions();
      const scale = Orvane.scale();
      const dirty = Orvane.dirtyCanvases;
      Orvane.dirtyCanvases = {};
      Object.keys(dirty).forEach(function (handle) { Orvane.paintCanvas(Number(handle), dirty[handle], scale); });
      if (Orvane.windowlessDirty) _orvane_paint_windowless();
      Orvane.windowlessDirty = false;
    },

    paintCanvas: function (handle, area, scale) {
      const c = Orvane.controls[handle];
      const ptr = _orvane_canvas_pixels(handle, scale);
      const w = _orvane_canvas_pixel_width(handle, scale), h = _orvane_canvas_pixel_height(handle, scale);
      if (!ptr || !w || !h) return;
      let whole = false;
      if (c.canvas.width !== w || c.canvas.height !== h) {
        c.canvas.width = w;
        c.canvas.height = h;
        whole = true;
      }
      const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h);
      if (whole || !area) {
        c.ctx.putImageData(image, 0, 0);
        return;
      }
      // Only the pixels that changed: a tick adds one point.
      const x = Math.max(0, Math.floor(area.left * scale) - 2), y = Math.max(0, Math.floor(area.top * scale) - 2);
      const right = Math.min(w, Math.ceil((area.left + area.width) * scale) + 2);
      const bottom = Math.min(h, Math.ceil((area.top + area.height) * scale) + 2);
      if (right > x && bottom > y) c.ctx.putImageData(image, 0, 0, x, y, right - x, bottom - y);
    },

    showCaptions: function () {
      const captions = Orvane.pendingCaptions;
      Orvane.pendingCaptions = [];
      captions.forEach(function (c) {
        const content = c.pending;
        if (content === undefined) return;  // written since, at once
        c.pending = undefined;
        Orvane.showCaption(c, content);
        if (c.pendingSpoken !== undefined) {
          if (c.spoken.textContent !== c.pendingSpoken) c.spoken.textContent = c.pendingSpoken;
          c.text.setAttribute('aria-hidden', c.pendingSpoken ? 'true' : 'false');
          c.pendingSpoken = undefined;
        }
      });
      const words = Orvane.pendingWords;
      Orvane.pendingWords = [];
      words.forEach(function (c) {
        if (!c.pendingWords) return;  // written since, at once
        Orvane.showWords(c, c.pendingWords[0], c.pendingWords[1]);
        c.pendingWords = undefined;
      });
    },

    // What a screen reader says of a control that is not a plain label.
    showWords: function (c, name, description) {
      const target = c.canvas || c.el;
      target.setAttribute('aria-label', name);
      if (description) target.setAttribute('aria-description', description);
      else target.removeAttribute('aria-description');
    },

    // A label's caption; one in words, not a number, may wrap.
    showCaption: function (c, content) {
      if (c.text.textContent !== content) c.text.textContent = content;
      const words = content.indexOf(' ') >= 0;
      if (c.el.classList.contains('words') !== words) c.el.classList.toggle('words', words);
      if (c.translated || c.fitted) Orvane.fitCaption(c);
    },

    // A translation keeps within the box the design drew for the English
    // caption: it wraps where the box has room for more lines, and its font
    // steps down, a pixel at a time, until it fits. The smallest font stays
    // readable; the catalogues are written short enough to fit above it. An
    // English caption keeps the design's font, and a single word of it may
    // spill past its label about the alignment, as it always did.
    smallestFitted: 0.55,  // of the design's font size

    fitCaption: function (c) {
      const el = c.el;
      if (!c.translated) {
        if (!c.fitted) return;
        c.fitted = false;
        el.classList.remove('fitted');
        el.style.fontSize = c.designPixels + 'px';
        return;
      }
      c.fitted = true;
      if (!el.classList.contains('fitted')) el.classList.add('fitted');
      // A hidden control is fitted when it is shown.
      if (el.hidden || !el.isConnected || !el.getClientRects().length) return;
      const smallest = Math.max(1, Math.floor(c.designPixels * Orvane.smallestFitted));
      for (let size = c.designPixels; size >= smallest; --size) {
        el.style.fontSize = size + 'px';
        if (Orvane.captionFits(c)) return;
      }
    },

    // Every translated caption of both forms, again: after the language, its
    // fonts, the zoom or what is in sight changed.
    fitCaptions: function () {
      Orvane.controls.forEach(function (c) { if (c && (c.translated || c.fitted)) Orvane.fitCaption(c); });
    },

    // The caption's lines inside the control, clear of a button's padding:
    // what the element scrolls (the lines' full height, in every font the
    // text falls back to) and where the glyphs stand, on either side. A
    // pixel over is let pass, as the design's own headings take it.
    captionFits: function (c) {
      const el = c.el;
      if (el.scrollWidth > el.clientWidth + 1 || el.scrollHeight > el.clientHeight + 1) return false;
      const range = document.createRange();
      range.selectNodeContents(c.text || el);
      const text = range.getBoundingClientRect(), box = el.getBoundingClientRect();
      const style = getComputedStyle(el);
      // getBoundingClientRect is in the page's pixels, the styles in the
      // form's: the zoom between them.
      const zoom = el.offsetWidth ? box.width / el.offsetWidth : 1;
      const inset = function (side) {
        return (parseFloat(style['border' + side + 'Width']) + parseFloat(style['padding' + side])) * zoom;
      };
      const slack = zoom;
      return text.left >= box.left + inset('Left') - slack && text.right <= box.right - inset('Right') + slack &&
             text.top >= box.top + inset('Top') - slack && text.bottom <= box.bottom - inset('Bottom') + slack;
    },

    colour: function (c) {
      return 'rgb(' + ((c >> 16) & 255) + ',' + ((c >> 8) & 255) + ',' + (c & 255) + ')';
    },

    // Which mouse button, as the handlers number them.
    button: function (b) {
      const mouse = Orvane.codes().mouse;
      return b === 0 ? mouse.left : b === 2 ? mouse.right : b === 1 ? mouse.middle : mouse.other;
    },

    // The key code of a key-up, as the classic keyboard API gives it.
    keyCode: function (e) {
      if (e.key === 'Enter') return Orvane.codes().enterKeyCode;
      if (e.key.length === 1) {
        const code = e.key.toUpperCase().charCodeAt(0);
        if (code >= 0x20 && code <= 0x7e) return code;
      }
      return 0;
    },

    place: function (el, left, top, width, height) {
      el.style.left = left + 'px';
      el.style.top = top + 'px';
      el.style.width = width + 'px';
      el.style.height = height + 'px';
    },

    // The bytes an asynchronous call produced, until C++ takes them.
    bytes: null,

    keep: function (bytes) {
      Orvane.bytes = bytes;
      return bytes.length;
    },

    // A graph's picture on a canvas of its own: the graph's pixels as they
    // are, white paper under them with the lines of text in the page's font.
    composePicture: function (pixels, width, height, deviceHeight, scale, lines, textLeft, firstBaseline, lineHeight,
                              fontPixels) {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = deviceHeight;
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = '#fff';
      ctx.fillRect(0, 0, width, deviceHeight);
      const graph = new Uint8ClampedArray(HEAPU8.slice(pixels, pixels + width * height * 4).buffer);
      ctx.putImageData(new ImageData(graph, width, height), 0, 0);
      ctx.setTransform(scale, 0, 0, scale, 0, 0);
      ctx.fillStyle = '#000';
      const script = getComputedStyle(document.documentElement).getPropertyValue('--script-sans').trim() || 'Arial';
      ctx.font = fontPixels + 'px "Liberation Sans", ' + script + ', sans-serif';
      ctx.textBaseline = 'alphabetic';
      lines.split('\n').forEach(function (line, k) {
        if (line) ctx.fillText(line, textLeft, firstBaseline + k * lineHeight);
      });
      return canvas;
    },

    pngOf: function (canvas) {
      return new Promise(function (resolve) { canvas.toBlob(resolve, 'image/png'); });
    },

    encodePng: async function (canvas) {
      Orvane.busy = true;
      try {
        const blob = await Orvane.pngOf(canvas);
        return blob ? Orvane.keep(new Uint8Array(await blob.arrayBuffer())) : 0;
      } finally {
        Orvane.busy = false;
      }
    },

    copyPng: async function (canvas) {
      const result = Orvane.codes().clipboard;
      if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === 'undefined') {
        return result.noPictureClipboard;
      }
      Orvane.busy = true;
      try {
        await navigator.clipboard.write([new ClipboardItem({'image/png': Orvane.pngOf(canvas)})]);
        return result.copied;
      } catch (e) {
        return result.refused;
      } finally {
        Orvane.busy = false;
      }
    },

    // The page's save dialog: a name for the download, with the kinds of file
    // that can be written. Resolves to the name's length in UTF-8 bytes, or -1.
    askSaveName: function (title, suggested, kinds) {
      let box = document.getElementById('SaveDialog');
      if (!box) {
        box = document.createElement('dialog');
        box.id = 'SaveDialog';
        box.setAttribute('aria-labelledby', 'SaveTitle');
        box.innerHTML = '<form method="dialog"><div id="SaveTitle"></div>' +
                        '<label for="SaveName"></label><input id="SaveName" type="text" spellcheck="false">' +
                        '<div id="SaveKinds"></div><div class="buttons">' +
                        '<button id="SaveOK" type="submit" value="save"></button>' +
                        '<button id="SaveCancel" type="submit" value=""></button></div></form>';
        document.body.appendChild(box);
      }
      box.querySelector('label').textContent = Orvane.tr('File name');
      document.getElementById('SaveOK').textContent = Orvane.tr('Save');
      document.getElementById('SaveCancel').textContent = Orvane.tr('Cancel');
      document.getElementById('SaveTitle').textContent = title;
      document.getElementById('SaveKinds').textContent = kinds.trim().split('\n').join(', ');
      const input = document.getElementById('SaveName');
      input.value = suggested;
      box.returnValue = '';
      const closed = Orvane.showModal(box);
      input.focus();
      input.setSelectionRange(0, Math.max(0, suggested.lastIndexOf('.')));
      return closed.then(function () {
        const name = input.value.trim();
        return box.returnValue === 'save' && name ? Orvane.keep(new TextEncoder().encode(name)) : -1;
      });
    },

    // A picture box's context menu, at the mouse or, from the keyboard, over
    // the middle of the graph. The acquisition runs on behind it.
    openMenu: function (handle, event) {
      const items = UTF8ToString(_orvane_menu_items(handle)).split('\n');
      items.pop();
      if (!items.length) return;
      event.preventDefault();
      if (Orvane.busy) return;
      Orvane.closeMenu();
      const canvas = Orvane.controls[handle].canvas;
      const returnTo = document.activeElement;
      const menu = document.createElement('div');
      menu.id = 'GraphMenu';
      menu.setAttribute('role', 'menu');
      // Named as the graph is to a screen reader, in the student's language.
      menu.setAttribute('aria-label', canvas.getAttribute('aria-label') || canvas.id);
      const close = function (restore) {
        Orvane.closeMenu();
        if (restore && returnTo && returnTo.focus) returnTo.focus();
      };
      items.forEach(function (text, i) {
        const item = document.createElement('div');
        item.setAttribute('role', 'menuitem');
        item.tabIndex = -1;
        item.textContent = text;
        item.addEventListener('mousedown', function (e) { e.preventDefault(); });
        item.addEventListener('click', function () {
          close(true);
          Orvane.send('orvane_menu_choose', [handle, i]);
        });
        item.addEventListener('mouseenter', function () { item.focus(); });
        menu.appendChild(item);
      });
      menu.addEventListener('keydown', function (e) {
        const all = Array.from(menu.children), at = all.indexOf(document.activeElement);
        if (e.key === 'ArrowDown') all[(at + 1) % all.length].focus();
        else if (e.key === 'ArrowUp') all[(at - 1 + all.length) % all.length].focus();
        else if (e.key === 'Home') all[0].focus();
        else if (e.key === 'End') all[all.length - 1].focus();
        else if (e.key === 'Enter' || e.key === ' ') { if (at >= 0) all[at].click(); }
        else if (e.key === 'Escape' || e.key === 'Tab') close(true);
        else return;
        e.preventDefault();
      });
      document.body.appendChild(menu);
      const box = canvas.getBoundingClientRect();
      const inside = event.clientX >= box.left && event.clientX < box.right && event.clientY >= box.top &&
                     event.clientY < box.bottom && (event.clientX || event.clientY);
      let x = inside ? event.clientX : box.left + box.width / 2, y = inside ? event.clientY : box.top + box.height / 2;
      x = Math.max(0, Math.min(x, window.innerWidth - menu.offsetWidth));
      y = Math.max(0, Math.min(y, window.innerHeight - menu.offsetHeight));
      menu.style.left = x + 'px';
      menu.style.top = y + 'px';
      Orvane.menuOutside = function (e) { if (!menu.contains(e.target)) close(false); };
      document.addEventListener('mousedown', Orvane.menuOutside, true);
      window.addEventListener('blur', Orvane.closeMenu);
      menu.firstChild.focus();
    },

    closeMenu: function () {
      const menu = document.getElementById('GraphMenu');
      if (menu) menu.remove();
      if (Orvane.menuOutside) document.removeEventListener('mousedown', Orvane.menuOutside, true);
      Orvane.menuOutside = null;
      window.removeEventListener('blur', Orvane.closeMenu);
    },

    showMessage: function (text, title) {
      let box = document.getElementById('MessageBox');
      if (!box) {
        box = document.createElement('dialog');
        box.id = 'MessageBox';
        box.setAttribute('role', 'alertdialog');
        box.setAttribute('aria-labelledby', 'MessageTitle');
        box.setAttribute('aria-describedby', 'MessageText');
        box.innerHTML = '<div id="MessageTitle"></div><div id="MessageText"></div>' +
                        '<div class="buttons"><button id="MessageOK" type="button"></button></div>';
        document.body.appendChild(box);
        document.getElementById('MessageOK').addEventListener('click', function () { box.close(); });
      }
      document.getElementById('MessageOK').textContent = Orvane.tr('OK');
      document.getElementById('MessageTitle').textContent = title;
      document.getElementById('MessageText').textContent = text;
      const closed = Orvane.showModal(box);
      document.getElementById('MessageOK').focus();
      return closed;
    },

    // A modal box: no event reaches the program while it is open, and the
    // handler that opened it goes on the moment it closes. Chromium fires a
    // dialog's close event only at its next frame, and an event the student
    // made in between would be lost; the open attribute goes at once.
    showModal: function (box) {
      Orvane.busy = true;
      return new Promise(function (resolve) {
        const watch = new MutationObserver(function () {
          if (box.open) return;
          watch.disconnect();
          Orvane.busy = false;
          resolve();
        });
        watch.observe(box, {attributes: true, attributeFilter: ['open']});
        box.showModal();
      });
    },
  },

  // The canvases are painted afresh at the new pixel density when the
  // browser's zoom or the screen changes.
  $OrvaneWatchDensity__deps: ['$Orvane'],
  $OrvaneWatchDensity: function () {
    window.addEventListener('resize', function () {
      Orvane.chosenZoom = 0;
      Orvane.applyZoom();
    });
  },

  // The address's ?challenge=, or nothing.
  orvane_challenge_wish__deps: ['$Orvane'],
  orvane_challenge_wish: function (buffer, size) {
    stringToUTF8(new URLSearchParams(location.search).get('challenge') || '', buffer, size);
  },

  // What the form tells the page around it: an event 'orvane:<name>' on the
  // window, its detail the fields as JSON gives them.
  orvane_tell__deps: ['$Orvane'],
  orvane_tell: function (name, json) {
    const detail = JSON.parse(UTF8ToString(json));
    window.dispatchEvent(new CustomEvent('orvane:' + UTF8ToString(name), {detail: detail}));
  },

  // Fills the buffer with the student's wishes of language, colon-separated
  // as the LANGUAGE variable lists them (no language tag holds a colon).
  orvane_language_wishes__deps: ['$Orvane'],
  orvane_language_wishes: function (buffer, size) {
    stringToUTF8(Orvane.languageWishes().join(':'), buffer, size);
  },

  orvane_show_language__deps: ['$Orvane'],
  orvane_show_language: function (code, rightToLeft) {
    Orvane.showLanguage(UTF8ToString(code), rightToLeft !== 0);
  },

  // Captions of labels and buttons in a container read right to left, or not.
  orvane_show_direction__deps: ['$Orvane'],
  orvane_show_direction: function (container, rightToLeft) {
    const form = document.getElementById(UTF8ToString(container));
    if (!form) return;
    form.dir = 'ltr';
    const codes = Orvane.codes().element;
    Orvane.controls.forEach(function (c) {
      if (!c || !form.contains(c.el)) return;
      if (c.kind === codes.label || c.kind === codes.button) c.el.dir = rightToLeft ? 'rtl' : 'ltr';
    });
  },

  orvane_set_title__deps: ['$Orvane', '$OrvaneWatchDensity'],
  orvane_set_title: function (title) {
    OrvaneWatchDensity();
    document.title = UTF8ToString(title);
  },

  orvane_make_control__deps: ['$Orvane'],
  orvane_make_control: function (kind, name, left, top, width, height, mono, pixelSize, bold, align, text,
                                 description, tooltip, takesFocus) {
    const handle = Orvane.controls.length;
    const id = UTF8ToString(name);
    const content = UTF8ToString(text);
    const codes = Orvane.codes(), element = codes.element;
    const alignName = Object.keys(codes.align).find(function (name) { return codes.align[name] === align; });
    let el, control = {kind: kind, container: Orvane.containerId};
    if (kind === element.label) {
      el = document.createElement('div');
      el.className = 'label align-' + alignName;
      control.text = document.createElement('span');
      control.text.className = 'caption';
      el.appendChild(control.text);
      control.text.textContent = content;
      // What a screen reader says of it, when that is more than the caption.
      control.spoken = document.createElement('span');
      control.spoken.className = 'spoken';
      el.appendChild(control.spoken);
      if (takesFocus) {
        el.setAttribute('role', 'button');
        el.addEventListener('keydown', function (e) { Orvane.offerKey(handle, e); });
      }
      el.classList.toggle('words', content.indexOf(' ') >= 0);
      el.addEventListener('click', function () { Orvane.send('orvane_click', [handle]); });
    } else if (kind === element.button) {
      el = document.createElement('button');
      el.type = 'button';
      el.textContent = content;
      // Every button's release over the button is a mouse-up, as on the
      // desktop: only for a press that began on it, with no browser menu.
      el.addEventListener('mousedown', function (e) {
        control.pressed = e.button;
        if (e.button !== 0) e.preventDefault();
      });
      el.addEventListener('mouseup', function (e) {
        if (control.pressed !== e.button) return;
        control.pressed = undefined;
        Orvane.send('orvane_mouse_up', [handle, Orvane.button(e.button)]);
      });
      el.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      el.addEventListener('click', function () { Orvane.send('orvane_click', [handle]); });
      el.addEventListener('keydown', function (e) { Orvane.offerKey(handle, e); });
      // A key the button used does not also press it when let go.
      el.addEventListener('keyup', function (e) {
        if (control.usedKey === e.key) {
          e.preventDefault();
          control.usedKey = undefined;
        }
      });
      Orvane.touch(el, handle);
    } else if (kind === element.textBox) {
      el = document.createElement('input');
      el.type = 'text';
      el.value = content;
      el.spellcheck = false;
      el.autocomplete = 'off';
      el.className = 'align-' + alignName;
      el.addEventListener('input', function () {
        ccall('orvane_text_edited', null, ['number', 'string'], [handle, el.value]);
      });
      el.addEventListener('keyup', function (e) {
        if (e.repeat) return;
        Orvane.send('orvane_key_up', [handle, Orvane.keyCode(e)]);
      });
    } else if (kind === element.listBox) {
      el = document.createElement('ul');
      el.setAttribute('role', 'listbox');
      el.tabIndex = 0;
    } else {  // element.canvas: a picture box
      el = document.createElement('div');
      el.className = 'picture';
      control.canvas = document.createElement('canvas');
      control.canvas.id = id;
      control.canvas.setAttribute('role', 'img');
      control.canvas.setAttribute('aria-label', id);
      const more = UTF8ToString(description);
      if (more) control.canvas.setAttribute('aria-description', more);
      control.canvas.style.width = (width - 4) + 'px';
      control.canvas.style.height = (height - 4) + 'px';
      control.ctx = control.canvas.getContext('2d', {willReadFrequently: true});
      el.appendChild(control.canvas);
      // Reached with Tab for the menu key; a click leaves the focus where it is.
      control.canvas.tabIndex = 0;
      el.addEventListener('mousedown', function (e) { e.preventDefault(); });
      el.addEventListener('contextmenu', function (e) { Orvane.openMenu(handle, e); });
    }
    if (kind !== element.canvas) el.id = id;
    const tip = UTF8ToString(tooltip);
    if (tip) el.title = tip;
    if (takesFocus && kind !== element.canvas) el.tabIndex = 0;
    el.classList.add(mono ? 'mono' : 'sans');
    el.style.fontSize = pixelSize + 'px';
    control.designPixels = pixelSize;
    if (bold) el.style.fontWeight = 'bold';
    Orvane.place(el, left, top, width, height);
    control.el = el;
    Orvane.controls.push(control);
    Orvane.container().appendChild(el);
    if (handle === 0) {
      window.addEventListener('keydown', Orvane.windowKey);
      Orvane.form().addEventListener('contextmenu', function (e) {
        if (e.target.tagName !== 'INPUT') e.preventDefault();
      });
      // On Linux a middle release pastes the primary selection into the text
      // box with the focus, wherever it is let go. Over a button, a label or
      // a graph it is a redraw or nothing, never typing; over a text box the
      // paste is the student's own.
      document.addEventListener('mouseup', function (e) {
        if (e.button === 1 && e.target.tagName !== 'INPUT') e.preventDefault();
      }, true);
      Orvane.applyZoom();
      window.addEventListener('hashchange', function () {
        if (location.hash === '#lab') Orvane.openLab();
      });
    }
    if (kind === element.canvas) {
      Orvane.dirtyCanvases[handle] = null;
      Orvane.schedule();
    }
    return handle;
  },

  orvane_show_text__deps: ['$Orvane'],
  orvane_show_text: function (handle, text) {
    const c = Orvane.controls[handle], element = Orvane.codes().element;
    const content = UTF8ToString(text);
    if (c.kind === element.label && Orvane.inTick) {
      // Read-outs change at every tick, faster than the screen: during an
      // acquisition a caption reaches the page once a frame.
      if (c.pending === undefined) {
        Orvane.pendingCaptions.push(c);
        Orvane.schedule();
      }
      c.pending = content;
    } else if (c.kind === element.label) {
      c.pending = undefined;
      Orvane.showCaption(c, content);
    } else if (c.kind === element.textBox) {
      c.el.value = content;
    } else {
      c.el.textContent = content;
    }
  },

  // A label's or a button's caption; a translation is fitted to the control.
  orvane_show_caption__deps: ['$Orvane', 'orvane_show_text'],
  orvane_show_caption: function (handle, text, translated) {
    const c = Orvane.controls[handle];
    c.translated = translated !== 0;
    _orvane_show_text(handle, text);
    if (c.kind === Orvane.codes().element.button && (c.translated || c.fitted)) Orvane.fitCaption(c);
  },

  // The tooltip and the design's description, in another language: a graph
  // described since keeps its own words.
  orvane_show_help__deps: ['$Orvane'],
  orvane_show_help: function (handle, tooltip, description) {
    const c = Orvane.controls[handle];
    const tip = UTF8ToString(tooltip), more = UTF8ToString(description);
    if (tip) c.el.title = tip;
    else c.el.removeAttribute('title');
    const target = c.canvas || c.el;
    if (more && !c.described) target.setAttribute('aria-description', more);
  },

  orvane_show_accessible__deps: ['$Orvane'],
  orvane_show_accessible: function (handle, name, description) {
    const c = Orvane.controls[handle];
    const spokenName = UTF8ToString(name), more = UTF8ToString(description);
    const target = c.canvas || c.el;
    c.described = c.described || more !== '';
    if (c.kind === Orvane.codes().element.label && target.getAttribute('role') !== 'button') {
      // A label's own text is read as its name: the spoken words replace it.
      // A read-out's words reach the page with its caption, once a frame.
      if (Orvane.inTick) {
        if (c.pending === undefined) {
          c.pending = c.text.textContent;
          Orvane.pendingCaptions.push(c);
          Orvane.schedule();
        }
        c.pendingSpoken = spokenName;
        return;
      }
      c.spoken.textContent = spokenName;
      c.text.setAttribute('aria-hidden', spokenName ? 'true' : 'false');
      if (more) target.setAttribute('aria-description', more);
      else target.removeAttribute('aria-description');
      return;
    }
    // A graph's words during an acquisition reach the page with the
    // read-outs' names and the pixels they describe, never ahead of them.
    if (Orvane.inTick) {
      if (!c.pendingWords) Orvane.pendingWords.push(c);
      c.pendingWords = [spokenName, more];
      Orvane.schedule();
      return;
    }
    c.pendingWords = undefined;
    Orvane.showWords(c, spokenName, more);
  },

  orvane_use_container__deps: ['$Orvane'],
  orvane_use_container: function (id) {
    Orvane.containerId = UTF8ToString(id);
    const container = Orvane.container();
    if (container && !container.dataset.guarded) {
      container.dataset.guarded = '1';
      container.addEventListener('contextmenu', function (e) {
        if (e.target.tagName !== 'INPUT') e.preventDefault();
      });
    }
  },

  orvane_tab_order__deps: ['$Orvane'],
  orvane_tab_order: function (handles) {
    // Tab follows the order of the page: the controls are put in reading
    // order; their places on the form do not change.
    UTF8ToString(handles).split(',').filter(Boolean).forEach(function (h) {
      const c = Orvane.controls[Number(h)];
      document.getElementById(c.container).appendChild(c.el);
    });
  },

  orvane_announce__deps: ['$Orvane'],
  orvane_announce: function (text) {
    // The live region waits in the page from the start: screen readers
    // follow a region that exists before its words change.
    const live = document.getElementById('Announcement');
    if (live) live.textContent = UTF8ToString(text);
    Orvane.announcements = (Orvane.announcements || 0) + 1;
  },

  orvane_show_visible__deps: ['$Orvane'],
  orvane_show_visible: function (handle, visible) {
    const c = Orvane.controls[handle];
    c.el.hidden = !visible;
    if (visible && c.translated) Orvane.fitCaption(c);
  },

  orvane_show_lines__deps: ['$Orvane'],
  orvane_show_lines: function (handle, lines) {
    const list = Orvane.controls[handle].el;
    const wanted = UTF8ToString(lines).split('\n');
    wanted.pop();  // each line ends with a line feed
    while (list.children.length > wanted.length) list.removeChild(list.lastChild);
    wanted.forEach(function (line, i) {
      let item = list.children[i];
      if (!item) {
        item = document.createElement('li');
        item.setAttribute('role', 'option');
        item.addEventListener('click', function () {
          for (const other of list.children) other.removeAttribute('aria-selected');
          item.setAttribute('aria-selected', 'true');
        });
        list.appendChild(item);
      }
      if (item.textContent !== line) item.textContent = line;
    });
  },

  orvane_canvas_changed__deps: ['$Orvane'],
  orvane_canvas_changed: function (handle, left, top, width, height) {
    const dirty = Orvane.dirtyCanvases;
    if (handle in dirty && dirty[handle] === null) return;
    dirty[handle] = Orvane.unite(dirty[handle], {left: left, top: top, width: width, height: height});
    Orvane.schedule();
  },

  orvane_windowless_changed__deps: ['$Orvane'],
  orvane_windowless_changed: function (left, top, width, height) {
    // The layer's elements are compared one by one: the area is not needed.
    Orvane.windowlessDirty = true;
    Orvane.schedule();
  },

  orvane_windowless_item__deps: ['$Orvane'],
  orvane_windowless_item: function (index, kind, a, b, c, d, colour, width, filled, visible) {
    const layer = document.getElementById('Windowless');
    const items = Orvane.windowless || (Orvane.windowless = []);
    const vector = Orvane.codes().vector;
    let item = items[index];
    if (!item) {
      const ns = 'http://www.w3.org/2000/svg';
      const tag = kind === vector.line ? 'line' : kind === vector.rectangle ? 'rect' : 'ellipse';
      item = {el: document.createElementNS(ns, tag)};
      if (kind === vector.line) item.el.setAttribute('stroke-linecap', 'square');
      else item.el.setAttribute('stroke', '#000');
      layer.appendChild(item.el);
      items[index] = item;
    }
    const el = item.el;
    el.style.display = visible ? '' : 'none';
    if (!visible) return;
    const fill = filled ? Orvane.colour(colour) : 'none';
    if (kind === vector.line) {
      el.setAttribute('x1', a); el.setAttribute('y1', b); el.setAttribute('x2', c); el.setAttribute('y2', d);
      el.setAttribute('stroke', Orvane.colour(colour));
      el.setAttribute('stroke-width', width);
    } else if (kind === vector.rectangle) {
      el.setAttribute('x', a); el.setAttribute('y', b); el.setAttribute('width', c); el.setAttribute('height', d);
      el.setAttribute('fill', fill);
    } else {
      el.setAttribute('cx', a + c / 2); el.setAttribute('cy', b + d / 2);
      el.setAttribute('rx', c / 2); el.setAttribute('ry', d / 2);
      el.setAttribute('fill', fill);
    }
  },

  orvane_pixel_ratio__deps: ['$Orvane'],
  orvane_pixel_ratio: function () {
    // The screen's density alone: a picture leaves at the graph's size in
    // CSS pixels, whatever the form's zoom.
    return window.devicePixelRatio || 1;
  },

  orvane_take_bytes__deps: ['$Orvane'],
  orvane_take_bytes: function (buffer) {
    HEAPU8.set(Orvane.bytes, buffer);
    Orvane.bytes = null;
  },

  // Saving in the browser is a download under the chosen name.
  orvane_download__deps: ['$Orvane'],
  orvane_download: function (name, bytes, size) {
    const file = UTF8ToString(name).split(/[\\/]/).pop();
    const types = {png: 'image/png', svg: 'image/svg+xml', csv: 'text/csv', jdx: 'chemical/x-jcamp-dx',
                   dx: 'chemical/x-jcamp-dx'};
    const extension = file.toLowerCase().split('.').pop();
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: types[extension] || 'application/octet-stream'});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = file;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  },

  orvane_timer_start__deps: ['$Orvane'],
  orvane_timer_start: function (handle, intervalMs) {
    if (Orvane.timers[handle]) return;
    ++Orvane.ticking;
    Orvane.timers[handle] = setInterval(function () {
      Orvane.send('orvane_tick', [handle]);
      if (Orvane.ticking > 0 && !Orvane.busy && performance.now() - Orvane.lastPaint >= Orvane.tickPaintSpacing) Orvane.paint();
    }, intervalMs);
  },

  orvane_timer_stop__deps: ['$Orvane'],
  orvane_timer_stop: function (handle) {
    if (!Orvane.timers[handle]) return;
    --Orvane.ticking;
    clearInterval(Orvane.timers[handle]);
    Orvane.timers[handle] = null;
    // What the last ticks left is painted at the next frame.
    Orvane.frameQueued = false;
    Orvane.schedule();
  },
});
