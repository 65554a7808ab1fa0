-- Accounts, runs with their replays' verdicts, the replay queue and the achievements granted.
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  created_at INTEGER NOT NULL
);

CREATE TABLE runs (
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts (id),
  digest TEXT NOT NULL,
  received_at INTEGER NOT NULL,
  game_version TEXT NOT NULL,
  seed INTEGER NOT NULL,
  screen_width INTEGER NOT NULL,
  screen_height INTEGER NOT NULL,
  art_density INTEGER NOT NULL,
  alien INTEGER NOT NULL,
  claimed_score INTEGER NOT NULL,
  claimed_floors INTEGER NOT NULL,
  data BLOB NOT NULL,
  state TEXT NOT NULL DEFAULT 'pending',
  score INTEGER,
  floors INTEGER,
  frames INTEGER,
  reason TEXT,
  finished_at INTEGER,
  UNIQUE (account_id, digest)
);
CREATE INDEX runs_verified ON runs (received_at, account_id, score) WHERE state = 'verified';

CREATE TABLE replay_queue (
  run_id INTEGER PRIMARY KEY REFERENCES runs (id),
  queued_at INTEGER NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0,
  taken_by TEXT,
  taken_until INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX replay_queue_free ON replay_queue (taken_until, run_id);

CREATE TABLE grants (
  account_id INTEGER NOT NULL REFERENCES accounts (id),
  achievement_id TEXT NOT NULL,
  run_id INTEGER NOT NULL REFERENCES runs (id),
  granted_at INTEGER NOT NULL,
  PRIMARY KEY (account_id, achievement_id)
);
