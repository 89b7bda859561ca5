# Shell functions for scripts that run the check acceptor (source this file):
#   acceptor_start RUN_DIR   makes certificates in RUN_DIR/certs, starts the acceptor on a
#                            free port of 127.0.0.1, keeping what it receives in
#                            RUN_DIR/received; sets ACCEPTOR_PID and ACCEPTOR_PORT and
#                            exports REMITRA_CA_BUNDLE; returns 1 when it does not start
#   acceptor_stop            stops it (safe to call twice)
_acceptor_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

acceptor_start() {
  local run=$1
  bash "$_acceptor_dir/make_certs.sh" "$run/certs"
  export REMITRA_CA_BUNDLE=$run/certs/ca.pem
  python3 "$_acceptor_dir/service.py" --dir "$run/acceptor" --certs "$run/certs" \
    --save "$run/received" >"$run/acceptor.out" &
  ACCEPTOR_PID=$!
  ACCEPTOR_PORT=""
  local _
  for _ in $(seq 200); do
    ACCEPTOR_PORT=$(sed -n 's/.*good=\([0-9]*\).*/\1/p' "$run/acceptor.out")
    [ -n "$ACCEPTOR_PORT" ] && return 0
    kill -0 "$ACCEPTOR_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "the check acceptor did not start" >&2
  return 1
}

acceptor_stop() {
  if [ -n "${ACCEPTOR_PID:-}" ] && kill -0 "$ACCEPTOR_PID" 2>/dev/null; then
    kill "$ACCEPTOR_PID"
    wait "$ACCEPTOR_PID" 2>/dev/null || true
  fi
  ACCEPTOR_PID=""
}
