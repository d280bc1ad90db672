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
    zoom: 1,
    frameQueued: false,
    // Canvases to paint at the next frame, by handle: the area that changed,
    // or null for the whole canvas.
    dirtyCanvases: {},
    windowlessDirty: null,
    form: function () { return document.getElementById('Form'); },
    scale: function () { return (window.devicePixelRatio || 1) * Orvane.zoom; },

    // Every event goes through here; the handler it runs may open a message
    // box and wait for OK, so the call may settle later.
    send: function (name, types, args) {
      if (Orvane.busy) return;
      ccall(name, null, types, args, {async: true});
    },

    unite: function (a, b) {
      if (!a) return b;
      const left = Math.min(a.left, b.left), top = Math.min(a.top, b.top);
      const right = Math.max(a.left + a.width, b.left + b.width);
      const bottom = Math.max(a.top + a.height, b.top + b.height);
      return {left: left, top: top, width: right - left, height: bottom - top};
    },

    schedule: function () {
      if (Orvane.frameQueued) return;
      Orvane.frameQueued = true;
      requestAnimationFrame(Orvane.paint);
    },

    // Everything drawn since the last frame, in one go.
    paint: function () {
      Orvane.frameQueued = false;
      const scale = Orvane.scale();
      const dirty = Orvane.dirtyCanvases;
      Orvane.dirtyCanvases = {};
      Object.keys(dirty).forEach(function (handle) { Orvane.paintCanvas(Number(handle), dirty[handle], scale); });
      if (Orvane.windowlessDirty) Orvane.paintWindowless(Orvane.windowlessDirty, scale);
      Orvane.windowlessDirty = null;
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

    paintWindowless: function (area, scale) {
      const layer = document.getElementById('Windowless');
      const width = Math.round(layer.clientWidth * scale), height = Math.round(layer.clientHeight * scale);
      if (layer.width !== width || layer.height !== height) {
        layer.width = width;
        layer.height = height;
        area = {left: 0, top: 0, width: layer.clientWidth, height: layer.clientHeight};
      }
      const ctx = layer.getContext('2d');
      ctx.save();
      ctx.setTransform(scale, 0, 0, scale, 0, 0);
      ctx.beginPath();
      ctx.rect(area.left, area.top, area.width, area.height);
      ctx.clip();
      ctx.clearRect(area.left, area.top, area.width, area.height);
      Orvane.ctx = ctx;
      _orvane_paint_windowless();
      Orvane.ctx = null;
      ctx.restore();
    },

    colour: function (c) {
      return 'rgb(' + ((c >> 16) & 255) + ',' + ((c >> 8) & 255) + ',' + (c & 255) + ')';
    },

    // Which mouse button, as the handlers number them.
    button: function (b) { return b === 0 ? 1 : b === 2 ? 2 : b === 1 ? 4 : 8; },

    // The key code of a key-up, as the classic keyboard API gives it.
    keyCode: function (e) {
      if (e.key === 'Enter') return 13;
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
      ctx.font = fontPixels + 'px "Liberation Sans", Arial, sans-serif';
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
      if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === 'undefined') return 1;
      Orvane.busy = true;
      try {
        await navigator.clipboard.write([new ClipboardItem({'image/png': Orvane.pngOf(canvas)})]);
        return 0;
      } catch (e) {
        return 2;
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
                        '<label for="SaveName">File name</label><input id="SaveName" type="text" spellcheck="false">' +
                        '<div id="SaveKinds"></div><div class="buttons">' +
                        '<button id="SaveOK" type="submit" value="save">Save</button>' +
                        '<button id="SaveCancel" type="submit" value="">Cancel</button></div></form>';
        document.body.appendChild(box);
      }
      document.getElementById('SaveTitle').textContent = title;
      document.getElementById('SaveKinds').textContent = kinds.trim().split('\n').join(', ');
      const input = document.getElementById('SaveName');
      input.value = suggested;
      box.returnValue = '';
      Orvane.busy = true;
      return new Promise(function (resolve) {
        box.addEventListener('close', function () {
          Orvane.busy = false;
          const name = input.value.trim();
          resolve(box.returnValue === 'save' && name ? Orvane.keep(new TextEncoder().encode(name)) : -1);
        }, {once: true});
        box.showModal();
        input.focus();
        input.setSelectionRange(0, Math.max(0, suggested.lastIndexOf('.')));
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
      menu.setAttribute('aria-label', canvas.id);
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
          Orvane.send('orvane_menu_choose', ['number', 'number'], [handle, i]);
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
        box.setAttribute('aria-labelledby', 'MessageTitle');
        box.setAttribute('aria-describedby', 'MessageText');
        box.innerHTML = '<div id="MessageTitle"></div><div id="MessageText"></div>' +
                        '<div class="buttons"><button id="MessageOK" type="button">OK</button></div>';
        document.body.appendChild(box);
        document.getElementById('MessageOK').addEventListener('click', function () { box.close(); });
      }
      document.getElementById('MessageTitle').textContent = title;
      document.getElementById('MessageText').textContent = text;
      Orvane.busy = true;
      return new Promise(function (resolve) {
        box.addEventListener('close', function () {
          Orvane.busy = false;
          resolve();
        }, {once: true});
        box.showModal();
        document.getElementById('MessageOK').focus();
      });
    },
  },

  // The canvases are painted afresh at the new pixel density when the
  // browser's zoom or the screen changes.
  $OrvaneWatchDensity__deps: ['$Orvane'],
  $OrvaneWatchDensity: function () {
    window.addEventListener('resize', function () {
      Orvane.controls.forEach(function (c, handle) { if (c.canvas) Orvane.dirtyCanvases[handle] = null; });
      Orvane.windowlessDirty = {left: 0, top: 0, width: 1e6, height: 1e6};
      Orvane.schedule();
    });
  },

  orvane_set_title__deps: ['$Orvane', '$OrvaneWatchDensity'],
  orvane_set_title: function (title) {
    OrvaneWatchDensity();
    document.title = UTF8ToString(title);
  },

  orvane_make_control__deps: ['$Orvane'],
  orvane_make_control: function (kind, name, left, top, width, height, mono, pixelSize, bold, align, text,
                                 description) {
    const handle = Orvane.controls.length;
    const id = UTF8ToString(name);
    const content = UTF8ToString(text);
    const alignName = ['left', 'centre', 'right'][align];
    let el, control = {kind: kind};
    if (kind === 0) {  // label
      el = document.createElement('div');
      el.className = 'label align-' + alignName;
      control.text = document.createElement('span');
      el.appendChild(control.text);
      control.text.textContent = content;
      el.classList.toggle('words', content.indexOf(' ') >= 0);
      el.addEventListener('click', function () { Orvane.send('orvane_click', ['number'], [handle]); });
    } else if (kind === 1) {  // command button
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
        Orvane.send('orvane_mouse_up', ['number', 'number'], [handle, Orvane.button(e.button)]);
      });
      el.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      el.addEventListener('click', function () { Orvane.send('orvane_click', ['number'], [handle]); });
    } else if (kind === 2) {  // one-line text box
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
        Orvane.send('orvane_key_up', ['number', 'number'], [handle, Orvane.keyCode(e)]);
      });
    } else if (kind === 3) {  // list box
      el = document.createElement('ul');
      el.setAttribute('role', 'listbox');
      el.tabIndex = 0;
    } else {  // picture box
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
      control.ctx = control.canvas.getContext('2d');
      el.appendChild(control.canvas);
      // Reached with Tab for the menu key; a click leaves the focus where it is.
      control.canvas.tabIndex = 0;
      el.addEventListener('mousedown', function (e) { e.preventDefault(); });
      el.addEventListener('contextmenu', function (e) { Orvane.openMenu(handle, e); });
    }
    if (kind !== 4) el.id = id;
    el.classList.add(mono ? 'mono' : 'sans');
    el.style.fontSize = pixelSize + 'px';
    if (bold) el.style.fontWeight = 'bold';
    Orvane.place(el, left, top, width, height);
    control.el = el;
    Orvane.controls.push(control);
    Orvane.form().appendChild(el);
    if (kind === 4) {
      Orvane.dirtyCanvases[handle] = null;
      Orvane.schedule();
    }
    return handle;
  },

  orvane_show_text__deps: ['$Orvane'],
  orvane_show_text: function (handle, text) {
    const c = Orvane.controls[handle];
    const content = UTF8ToString(text);
    if (c.kind === 0) {
      c.text.textContent = content;
      const words = content.indexOf(' ') >= 0;
      if (c.el.classList.contains('words') !== words) c.el.classList.toggle('words', words);
    } else if (c.kind === 2) {
      c.el.value = content;
    } else {
      c.el.textContent = content;
    }
  },

  orvane_show_visible__deps: ['$Orvane'],
  orvane_show_visible: function (handle, visible) {
    Orvane.controls[handle].el.hidden = !visible;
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
    Orvane.windowlessDirty = Orvane.unite(Orvane.windowlessDirty, {left: left, top: top, width: width, height: height});
    Orvane.schedule();
  },

  orvane_draw_line__deps: ['$Orvane'],
  orvane_draw_line: function (x1, y1, x2, y2, colour, width) {
    const ctx = Orvane.ctx;
    ctx.strokeStyle = Orvane.colour(colour);
    ctx.lineWidth = width;
    ctx.lineCap = 'square';
    ctx.beginPath();
    ctx.moveTo(x1, y1);
    ctx.lineTo(x2, y2);
    ctx.stroke();
  },

  orvane_draw_shape__deps: ['$Orvane'],
  orvane_draw_shape: function (kind, left, top, width, height, filled, colour) {
    const ctx = Orvane.ctx;
    ctx.beginPath();
    if (kind === 0) ctx.rect(left, top, width, height);
    else ctx.ellipse(left + width / 2, top + height / 2, width / 2, height / 2, 0, 0, 2 * Math.PI);
    if (filled) {
      ctx.fillStyle = Orvane.colour(colour);
      ctx.fill();
    }
    ctx.strokeStyle = '#000';
    ctx.lineWidth = 1;
    ctx.stroke();
  },

  orvane_pixel_ratio__deps: ['$Orvane'],
  orvane_pixel_ratio: function () {
    return Orvane.scale();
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
    Orvane.timers[handle] = setInterval(function () {
      Orvane.send('orvane_tick', ['number'], [handle]);
    }, intervalMs);
  },

  orvane_timer_stop__deps: ['$Orvane'],
  orvane_timer_stop: function (handle) {
    clearInterval(Orvane.timers[handle]);
    Orvane.timers[handle] = null;
  },
});
