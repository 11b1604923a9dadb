// Host functions of the browser build (emcc --js-library host.js).
// There are no ads in a browser: the ad calls only log, so tests and players
// can see that the game asked for them.
mergeInto(LibraryManager.library, {
  web_loadAdmob: function () {
    console.log("host loadAdmob");
  },

  web_showAd: function () {
    console.log("host showAd");
  },

  web_hideAd: function () {
    console.log("host hideAd");
  },

  web_showMoreApps: function (url) {
    var address = url ? UTF8ToString(url) : "";
    console.log("host showMoreApps " + address);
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
      window.open(address, "_blank", "noopener");
    } else {
      console.log("host showMoreApps not opened: not a web address");
    }
  },

  web_gameEnded: function () {
    console.log("game ended");
    if (typeof Module["onGameEnded"] === "function") {
      Module["onGameEnded"]();
    } else if (typeof document !== "undefined") {
      document.body.classList.add("ended");
    }
  },
});
