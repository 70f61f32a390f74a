# SPDX-License-Identifier: MIT
"""The program online with many simulated devices, measured once every device is in the tree: a
PEQ handle dragged in an online satellite's edit dialog against a plain drawing panel (a ratio;
the limit is 2), in alternating windows of steps; then its CPU with one edit dialog open against
the same run without it (a ratio; the limit is 1.5), the two phases alternating over several
windows. Costly (the scan alone takes minutes): run it once, on a display of its own.

    tools/own-display.sh python3 bench/online_cpu.py build [devices] [seconds] [windows] [drag windows] [frames] [-- UNIT...]

Units after "--" are given to the simulator as they stand (as tools/run.sh gives them) in place
of the satellites and subwoofers; `devices` is then how many of them the tree must hold.
`frames` (0 unless given): the CPU phase opens the control frames of that many units online in
place of the edit dialog.
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    units = []
    if "--" in sys.argv:
        at = sys.argv.index("--")
        units = sys.argv[at + 1:]
        del sys.argv[at:]
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    devices = int(sys.argv[2]) if len(sys.argv) > 2 else 254
    seconds = sys.argv[3] if len(sys.argv) > 3 else "5"
    windows = sys.argv[4] if len(sys.argv) > 4 else "3"
    drag_windows = sys.argv[5] if len(sys.argv) > 5 else "3"
    frames = sys.argv[6] if len(sys.argv) > 6 else "0"
    scratch = tempfile.mkdtemp(prefix="zonline")
    conf_dir = os.path.join(scratch, ".config", "zendal")
    os.makedirs(conf_dir)
    conf = os.path.join(conf_dir, "vscpd.conf")
    with open(conf, "w") as f:
        f.write("user = bench\npassword = bench-only-loopback\n")
    os.chmod(conf, 0o600)
    os.symlink(os.path.join(build, "bin", "Resources"), os.path.join(scratch, "Resources"))
    port = free_port()
    env = dict(os.environ, HOME=scratch, ZENDAL_VSCPD=os.path.join(build, "bin", "vscpd"),
               ZENDAL_VSCPD_PORT=str(port), ZENDAL_BENCH_DEVICES=str(devices), ZENDAL_BENCH_SECONDS=seconds,
               ZENDAL_BENCH_WINDOWS=windows, ZENDAL_BENCH_DRAG_WINDOWS=drag_windows,
               ZENDAL_BENCH_FRAMES=frames)
    # Satellites and subwoofers, a Merix unit among them; the simulator waits for the daemon.
    sats = devices * 2 // 3
    unit_args = units or [f"1-{sats}:1", f"{sats + 1}-{devices - 1}:8", f"{devices}:33"]
    sim = subprocess.Popen([os.path.join(build, "bin", "devsim"), "-p", str(port), "-c", conf] + unit_args,
                           cwd=scratch, env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    daemon = None
    try:
        out = subprocess.run([os.path.join(build, "bench", "zendal_online_cpu")], cwd=scratch, env=env,
                             capture_output=True, text=True, timeout=1800).stdout
        for line in out.splitlines():
            if line.startswith("daemon_pid "):
                daemon = int(line.split()[1])
            else:
                print(line)
    finally:
        sim.send_signal(signal.SIGTERM)
        sim.wait(timeout=10)
        if daemon:
            try:
                os.kill(daemon, signal.SIGTERM)
            except ProcessLookupError:
                pass


if __name__ == "__main__":
    main()
