// The reader's bounds, kept before a text enters the module. The module's memory grows to
// hold whatever it is given and never shrinks, so a paste, a dropped text or a link that
// the reader refuses whatever else it holds (a huge one) must not be copied into it. This
// part of the module's script scans such a text as the module would get it, against the
// module's own bounds (inputBounds), and answers the first line beyond them with the
// module's message for that line; any other text goes on to the module's reader, which
// decides. Once the module's functions are in place, paste, readText and linkSystem are
// these guarded ones, so that no caller hands the module an unbounded text.
/* global addOnPostRun */

(function () {
  const byteOrderMark = [0xEF, 0xBB, 0xBF];
  const lineEnd = 0x0A;
  const carriageReturn = 0x0D;

  // A scan of a text's bytes, one at a time, that stops at the first line beyond the
  // bounds (refused, from 1; 0 while there is none). Lines are the reader's: a byte-order
  // mark at the start and a CR before the line end are no part of them; a byte after a line
  // end starts the next line.
  function lineScan(bounds) {
    let line = 0;
    let open = false;
    let bytes = 0;
    let at = 0;
    let mark = 0;  // bytes of a byte-order mark at the start, while they match
    const scan = { refused: 0 };
    scan.byte = (byte) => {
      if (!open) {
        if (++line > bounds.lines) {
          scan.refused = line;
          return;
        }
        open = true;
        bytes = 0;
      }
      if (at < byteOrderMark.length && mark === at && byte === byteOrderMark[at]) ++mark;
      ++at;
      if (byte === lineEnd) {
        open = false;
        return;
      }
      ++bytes;
      // A CR is no part of the line if the line ends right after it.
      const own = bytes - (line === 1 && mark === byteOrderMark.length ? mark : 0) - (byte === carriageReturn ? 1 : 0);
      if (own > bounds.lineBytes) scan.refused = line;
    };
    return scan;
  }

  // The UTF-8 bytes of the character at text[i], as the module's string conversion makes
  // them: a surrogate takes the unit after it, whatever that is, into one four-byte
  // character. Returns the index of the next character.
  function scanCharacter(text, i, scan) {
    let u = text.charCodeAt(i);
    if (u >= 0xD800 && u <= 0xDFFF) u = (0x10000 + ((u & 0x3FF) << 10)) | (text.charCodeAt(++i) & 0x3FF);
    if (u <= 0x7F) {
      scan.byte(u);
    } else if (u <= 0x7FF) {
      scan.byte(0xC0 | (u >> 6));
      scan.byte(0x80 | (u & 63));
    } else if (u <= 0xFFFF) {
      scan.byte(0xE0 | (u >> 12));
      scan.byte(0x80 | ((u >> 6) & 63));
      scan.byte(0x80 | (u & 63));
    } else {
      scan.byte(0xF0 | (u >> 18));
      scan.byte(0x80 | ((u >> 12) & 63));
      scan.byte(0x80 | ((u >> 6) & 63));
      scan.byte(0x80 | (u & 63));
    }
    return i + 1;
  }

  // The first line of a text beyond the bounds, or 0.
  function refusedLine(text, bounds) {
    const scan = lineScan(bounds);
    for (let i = 0; i < text.length && !scan.refused;) i = scanCharacter(text, i, scan);
    return scan.refused;
  }

  const hexValue = (c) => (/^[0-9A-Fa-f]$/.test(c) ? parseInt(c, 16) : -1);

  // The same for a link's system text, decoded as the module decodes it: "%" and two hex
  // digits are one byte, the link's line end is a line end.
  function refusedLinkLine(body, bounds) {
    const scan = lineScan(bounds);
    for (let i = 0; i < body.length && !scan.refused;) {
      const high = body[i] === "%" && i + 2 < body.length ? hexValue(body[i + 1]) : -1;
      const low = high >= 0 ? hexValue(body[i + 2]) : -1;
      if (low >= 0) {
        scan.byte(high * 16 + low);
        i += 3;
      } else if (body[i] === bounds.linkLineEnd) {
        scan.byte(lineEnd);
        ++i;
      } else {
        i = scanCharacter(body, i, scan);
      }
    }
    return scan.refused;
  }

  addOnPostRun(() => {
    const bounds = Module["inputBounds"]();
    const paste = Module["paste"];
    const readText = Module["readText"];
    const linkSystem = Module["linkSystem"];
    Module["paste"] = (clipboard, row, column) => {
      const line = typeof clipboard === "string" ? refusedLine(clipboard, bounds) : 0;
      return line ? Module["pasteRefusal"](line) : paste(clipboard, row, column);
    };
    Module["readText"] = (text) => {
      const line = typeof text === "string" ? refusedLine(text, bounds) : 0;
      return line ? Module["systemRefusal"](line) : readText(text);
    };
    Module["linkSystem"] = (fragment) => {
      if (typeof fragment !== "string") return linkSystem(fragment);
      const start = fragment.startsWith("#") ? 1 : 0;
      // Whether it is a system link at all the module decides from its start alone; a
      // compressed one's data the page inflates into a LinkReader, a chunk at a time.
      if (fragment.startsWith(bounds.compressedLinkPrefix, start))
        return linkSystem(fragment.slice(0, start + bounds.compressedLinkPrefix.length));
      if (!fragment.startsWith(bounds.linkPrefix, start)) return linkSystem(fragment.slice(0, start + bounds.linkPrefix.length));
      const line = refusedLinkLine(fragment.slice(start + bounds.linkPrefix.length), bounds);
      return line ? Module["systemRefusal"](line) : linkSystem(fragment);
    };
  });
})();
