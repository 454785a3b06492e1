# Start-up without a session bus, as on a bare machine: libdbus may then fork
# to start one, which must never happen while another thread of the game runs
# (the child could wait for good on a lock that thread held). Several starts,
# each shown and ended cleanly.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
unset DBUS_SESSION_BUS_ADDRESS
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
for _ in 1 2 3 4 5; do
    start_scene
    stop_scene
done
