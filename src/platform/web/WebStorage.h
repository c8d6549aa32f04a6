#pragma once
// The data folder in the browser: /data on Emscripten's IndexedDB file system. The page's start-up
// script mounts it and loads what IndexedDB holds before main runs (apps/web/shell/pre.js); here
// every change to the folder (Storage's change listener) marks it changed, and SyncIfChanged,
// called after each frame, copies the folder to IndexedDB. Syncs run one at a time: a change during
// a sync starts another once it ends. One sync is one IndexedDB transaction, so IndexedDB holds
// either the folder as it was at one sync or as at the next; each file in it is whole, since
// Storage writes a file beside the old one and renames it (both inside one frame), and the profile
// keeps its previous copy as on the desktop. A failed sync (IndexedDB full or refused) is logged and
// counted, and the next change's sync carries its changes too. The page reads the state from
// `Module.korvaneSync` ({syncs, syncing, errors}) and hears a "korvane-synced" event after each
// sync.

namespace Ostrel::Framework {

class WebStorage {
 public:
  static constexpr const char* MOUNT = "/data";

  // Points the data folder at the mount and starts listening for changes.
  static void Install();
  // Starts a sync when the folder changed and none is running.
  static void SyncIfChanged();
  // Called by the page when a sync ended (failed: IndexedDB refused the transaction).
  static void SyncEnded(bool failed);
  static bool Changed() { return s_Changed; }
  static bool Syncing() { return s_Syncing; }
  static int Syncs() { return s_Syncs; }

 private:
  static inline bool s_Changed = false;
  static inline bool s_Syncing = false;
  static inline int s_Syncs = 0;
  static inline int s_Errors = 0;
};

}  // namespace Ostrel::Framework
