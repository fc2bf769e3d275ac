#!/usr/bin/env bash
# Installs what is needed, builds, starts the reference tender service with its demo data and then
# the client against it. The service stops when the client closes.
#
# The client and the service work in run/ : the client's settings file and reply cache land in
# run/client, the service's database in run/service. The client reaches the service through its
# proxy setting (127.0.0.1 and the service's port), which a first run writes into the settings file.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
port=${IHALE_PORT:-8780}

scripts/deps.sh
scripts/build.sh

mkdir -p run/client run/service
settings=run/client/ihale-takip.ini
if [ ! -f "$settings" ]; then
    printf '[SETTINGS]\nProxyEnabled=1\nProxyHost=127.0.0.1\nProxyPort=%s\n' "$port" > "$settings"
fi

"$root/build/service/ihale-servis" --port "$port" --data-dir "$root/run/service" \
    2> "$root/run/service/requests.log" &
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    kill -0 "$service_pid" 2>/dev/null || { echo "The service did not start; see run/service/requests.log" >&2; exit 1; }
    sleep 0.1
done

echo "Reference service on 127.0.0.1:$port (demo user: demo, password: demo; log: run/service/requests.log)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting the client on a virtual screen (xvfb-run)." >&2
    cd run/client && xvfb-run -a "$root/build/ihale-takip"
else
    cd run/client && "$root/build/ihale-takip"
fi
