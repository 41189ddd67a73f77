-- Spreads wrk's threads over two service processes: thread i talks to the port
-- TOVU_PORTS lists at position i (round robin). Run wrk with as many threads as ports.
local ports = {}
for port in string.gmatch(os.getenv("TOVU_PORTS") or "", "%d+") do
  table.insert(ports, port)
end
local next_port = 0

function setup(thread)
  next_port = next_port % #ports + 1
  thread.addr = wrk.lookup("127.0.0.1", ports[next_port])[1]
end
