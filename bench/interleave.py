#!/usr/bin/env python3
"""Runs commands in turn, round after round, and prints the median and range of each one's
wall time, CPU time (user + system of the process and its threads) and peak memory.

    bench/interleave.py [--rounds N] [--warmup N] [--env NAME=VALUE ...] LABEL=COMMAND ...

Interleaving keeps a machine whose speed drifts (other work, frequency changes) from favouring
whichever command ran first: every round runs each command once, the order turning by one
place each round. A command is a shell command line; its output is discarded, and a command
that fails stops the run."""

import argparse
import os
import shlex
import statistics
import subprocess
import sys
import time


def run_once(command, env):
    start = time.perf_counter()
    process = subprocess.Popen(command, shell=True, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    stderr = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"failed ({process.returncode}): {command}\n{stderr}")
    return wall * 1e3, (usage.ru_utime + usage.ru_stime) * 1e3, usage.ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--warmup", type=int, default=1)
    parser.add_argument("--env", action="append", default=[])
    parser.add_argument("commands", nargs="+", metavar="LABEL=COMMAND")
    args = parser.parse_args()
    env = dict(os.environ)
    for item in args.env:
        name, _, value = item.partition("=")
        env[name] = value
    commands = [tuple(item.split("=", 1)) for item in args.commands]
    results = {label: [] for label, _ in commands}
    for round_number in range(args.warmup + args.rounds):
        shift = round_number % len(commands)
        for label, command in commands[shift:] + commands[:shift]:
            measured = run_once(command, env)
            if round_number >= args.warmup:
                results[label].append(measured)
    print(f"{'command':<28} {'wall ms (min-max)':>24} {'CPU ms (min-max)':>24} {'peak MiB':>9}")
    for label, _ in commands:
        walls, cpus, peaks = zip(*results[label])
        print(f"{label:<28} {statistics.median(walls):9.1f} ({min(walls):6.1f}-{max(walls):6.1f})"
              f" {statistics.median(cpus):9.1f} ({min(cpus):6.1f}-{max(cpus):6.1f})"
              f" {statistics.median(peaks):9.1f}")


if __name__ == "__main__":
    main()
