-- Accounts, runs with their replays' verdicts, the replay queue and the achievements granted.
CREATE TABLE accounts (
  id BIGSERIAL PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  created_at BIGINT NOT NULL
);

CREATE TABLE runs (
  id BIGSERIAL PRIMARY KEY,
  account_id BIGINT NOT NULL REFERENCES accounts (id),
  digest TEXT NOT NULL,
  received_at BIGINT NOT NULL,
  game_version TEXT NOT NULL,
  seed BIGINT NOT NULL,
  screen_width INTEGER NOT NULL,
  screen_height INTEGER NOT NULL,
  art_density INTEGER NOT NULL,
  alien INTEGER NOT NULL,
  claimed_score BIGINT NOT NULL,
  claimed_floors INTEGER NOT NULL,
  data BYTEA NOT NULL,
  state TEXT NOT NULL DEFAULT 'pending',
  score BIGINT,
  floors INTEGER,
  frames BIGINT,
  reason TEXT,
  finished_at BIGINT,
  UNIQUE (account_id, digest)
);
CREATE INDEX runs_verified ON runs (received_at, account_id, score) WHERE state = 'verified';

CREATE TABLE replay_queue (
  run_id BIGINT PRIMARY KEY REFERENCES runs (id),
  queued_at BIGINT NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0,
  taken_by TEXT,
  taken_until BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX replay_queue_free ON replay_queue (taken_until, run_id);

CREATE TABLE grants (
  account_id BIGINT NOT NULL REFERENCES accounts (id),
  achievement_id TEXT NOT NULL,
  run_id BIGINT NOT NULL REFERENCES runs (id),
  granted_at BIGINT NOT NULL,
  PRIMARY KEY (account_id, achievement_id)
);
