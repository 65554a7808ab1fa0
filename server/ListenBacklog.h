#pragma once
// cpp-httplib as Debian builds it listens with a backlog of 5 connections: a burst of players
// connecting at once (or a load balancer opening its pool) would have its connections dropped
// and tried again a second later. Listening again on the bound socket widens the queue.

namespace board {

// Widens the queue of the listening socket bound to that TCP port in this process; false when
// there is none.
bool widenListenBacklog(int port);

}  // namespace board
