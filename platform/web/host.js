// Host functions of the browser build (emcc --js-library host.js).
// There are no ads in a browser: the ad calls only log, so tests and players
// can see that the game asked for them.
mergeInto(LibraryManager.library, {
  web_loadAdmob: function () {
    out("host loadAdmob");
  },

  web_showAd: function () {
    out("host showAd");
  },

  web_hideAd: function () {
    out("host hideAd");
  },

  web_showMoreApps__deps: ["$dressupGrownUpGate"],
  web_showMoreApps: function (url) {
    var address = url ? UTF8ToString(url) : "";
    out("host showMoreApps " + address);
    // Only web addresses: anything else (javascript:, data:, a store scheme)
    // either cannot open in a tab or should not run in our page's name.
    // An empty address would reopen the game itself.
    var scheme = "";
    if (address) {
      try {
        scheme = new URL(address, window.location.href).protocol;
      } catch (e) {
        scheme = "";
      }
    }
    if (scheme === "http:" || scheme === "https:") {
      // The store is for grown-ups: a written sum first, then the new tab.
      dressupGrownUpGate(function () {
        window.open(address, "_blank", "noopener");
      });
    } else {
      out("host showMoreApps not opened: not a web address");
    }
  },

  // A sum written in words, typed as a number: a child who cannot read it cannot
  // pass by tapping at random. A wrong answer or Cancel goes back to the game.
  $dressupGrownUpGate: function (open) {
    var small = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                 "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
                 "eighteen", "nineteen"];
    var tens = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"];
    function words(n) {
      return n < 20 ? small[n] : tens[Math.floor(n / 10)] + (n % 10 ? "-" + small[n % 10] : "");
    }
    function addend() {
      var r = new Uint32Array(1);
      window.crypto.getRandomValues(r);
      return 11 + (r[0] % 39);  // 11..49
    }
    var old = document.getElementById("grownup");
    if (old) old.remove();  // a second tap on the store asks anew
    var a = addend(), b = addend();
    var gate = document.createElement("div");
    gate.id = "grownup";
    gate.setAttribute("role", "dialog");
    gate.setAttribute("aria-modal", "true");
    gate.setAttribute("aria-labelledby", "grownup-title");
    gate.innerHTML =
      '<form class="card"><h2 id="grownup-title">For a grown-up</h2>' +
      '<p>The store opens in a new tab.</p><p><label for="grownup-answer" id="grownup-question"></label></p>' +
      '<input id="grownup-answer" type="text" inputmode="numeric" autocomplete="off" maxlength="3" required>' +
      '<div class="buttons"><button type="button" id="grownup-cancel">Cancel</button>' +
      '<button type="submit" id="grownup-open">Open the store</button></div></form>';
    gate.querySelector("#grownup-question").textContent = "What is " + words(a) + " plus " + words(b) + "?";
    if (!document.getElementById("grownup-style")) {
      var style = document.createElement("style");
      style.id = "grownup-style";
      style.textContent =
        "#grownup{position:fixed;inset:0;z-index:10;display:flex;align-items:center;justify-content:center;" +
        "background:rgba(42,22,48,.85);touch-action:manipulation;user-select:text;-webkit-user-select:text}" +
        "#grownup .card{background:#fff;color:#2a1630;border-radius:16px;padding:1.2em 1.5em;max-width:22em;" +
        "font-size:clamp(16px,3.5vmin,24px);text-align:center;box-shadow:0 10px 30px rgba(0,0,0,.5)}" +
        "#grownup h2{margin:0 0 .4em;color:#ad1457}#grownup p{margin:.3em 0}" +
        "#grownup input{font:inherit;width:4em;text-align:center;margin:.4em 0;padding:.2em;border:2px solid #ad1457;" +
        "border-radius:8px}#grownup .buttons{display:flex;gap:.8em;justify-content:center;margin-top:.6em}" +
        "#grownup button{font:inherit;min-height:48px;padding:0 1em;border-radius:999px;border:2px solid #ad1457;" +
        "background:#fff;color:#ad1457;cursor:pointer}#grownup button[type=submit]{background:#e91e63;color:#fff}";
      document.head.appendChild(style);
    }
    function close(right) {
      gate.remove();
      if (!held.size) window.removeEventListener("keyup", swallowRelease, true);
      out("host store gate " + (right ? "passed" : "closed"));
      var canvas = document.getElementById("canvas");
      if (canvas) canvas.focus();
      if (right) open();
    }
    var form = gate.querySelector("form");
    form.addEventListener("submit", function (e) {
      e.preventDefault();
      close(form.elements["grownup-answer"].value.trim() === String(a + b));
    });
    gate.querySelector("#grownup-cancel").addEventListener("click", function () { close(false); });
    // The game listens to keys on the window: typing here is the gate's alone. A key
    // pressed in the gate is released to no one, even once the gate has gone (Escape's
    // release would ask the game to exit); the key that opened the gate is still the
    // game's to release.
    var held = new Set();
    function swallowRelease(e) {
      if (!held.delete(e.code)) return;
      e.stopImmediatePropagation();
      if (!held.size && !gate.isConnected) window.removeEventListener("keyup", swallowRelease, true);
    }
    window.addEventListener("keyup", swallowRelease, true);
    gate.addEventListener("keydown", function (e) {
      held.add(e.code);
      e.stopPropagation();
      if (e.key === "Escape") close(false);
    });
    gate.addEventListener("keypress", function (e) { e.stopPropagation(); });
    ["pointerdown", "pointerup", "touchstart", "touchend", "mousedown", "mouseup"].forEach(function (type) {
      gate.addEventListener(type, function (e) { e.stopPropagation(); });
    });
    document.body.appendChild(gate);
    gate.querySelector("input").focus();
  },

  web_gameEnded: function () {
    out("game ended");
    if (typeof Module["onGameEnded"] === "function") {
      Module["onGameEnded"]();
    } else if (typeof document !== "undefined") {
      document.body.classList.add("ended");
    }
  },
});
