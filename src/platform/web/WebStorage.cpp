#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Storage.h"
#include "platform/text/Log.h"

extern "C" EMSCRIPTEN_KEEPALIVE void korvane_web_sync_ended(int failed) {
  Ostrel::Framework::WebStorage::SyncEnded(failed != 0);
}

namespace Ostrel::Framework {

namespace {

EM_JS(void, korvane_web_publish_sync, (int syncs, int syncing, int errors), {
  Module.korvaneSync = {syncs : syncs, syncing : !!syncing, errors : errors};
  if (!syncing) document.dispatchEvent(new CustomEvent('korvane-synced', {detail : Module.korvaneSync}));
});

EM_JS(void, korvane_web_start_sync, (), {
  Module.korvaneSync.syncing = true;
  FS.syncfs(
      false, function(error) {
        if (error) console.error('korvane: the data folder could not be stored in IndexedDB: ' + error);
        Module._korvane_web_sync_ended(error ? 1 : 0);
      });
});

}  // namespace

void WebStorage::Install() {
  DataFolder::SetPath(MOUNT);
  Storage::SetChangeListener([] { s_Changed = true; });
  korvane_web_publish_sync(0, 1, 0);  // nothing stored yet: no "synced" event
}

void WebStorage::SyncIfChanged() {
  if (!s_Changed || s_Syncing) return;
  s_Changed = false;
  s_Syncing = true;
  korvane_web_start_sync();
}

void WebStorage::SyncEnded(bool failed) {
  s_Syncing = false;
  if (failed) {
    // Not tried again at once (a full store would fail every frame): each sync compares the whole
    // folder, so the next change's sync carries what this one did not.
    ++s_Errors;
    Log::Error("The data folder could not be stored in the browser; the next change tries again");
  } else {
    ++s_Syncs;
  }
  korvane_web_publish_sync(s_Syncs, 0, s_Errors);
  // Changes made while this sync ran go at once, not after the next frame: the tab may be hidden
  // and draw no frames.
  SyncIfChanged();
}

}  // namespace Ostrel::Framework
