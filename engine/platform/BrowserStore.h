#pragma once
// In a browser the data folder is a copy in memory of the page's stored data (IndexedDB): the
// page reads it in before the game starts, and each change is written back to the store. The
// page also holds the origin's lock on it, which only one tab can have. On the desktop neither
// applies: the files are the store, and flock is the lock.

namespace engine::files::browser_store {

// Asks the page to write the data folder back to its store: after every file made or removed,
// so that a save the game reports is kept. Nothing on the desktop.
void changed();
// Whether this tab may write to the store: it holds the origin's lock, and its store was read
// in whole. Always on the desktop.
bool owned();

}  // namespace engine::files::browser_store
