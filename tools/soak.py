#!/usr/bin/env python3
"""Liveness soak: the bot plays many seeded headless games side by side and
every run is checked for play that stopped.

Each run starts from a fresh record, one past the first-run tutorial or one
at level 12, with the bot's shares of careless shots, doubled bonuses and
continues all at 0, at their defaults or all at 1, and plays for the given
game time in its own data folder. A run
fails when it
  - goes more than --idle-limit game seconds without a launch while no window
    waits for an answer ("idle_gap_max" of its stats line),
  - has a window waiting more than --wait-limit game seconds for the bot's
    answer ("window_wait_max"),
  - logs an error, exits other than 0, or prints no stats line,
  - leaves a stored record whose level and balances disagree with its stats,
  - was credited other mini-game coins than the bot was offered and chose
    ("minigame_coins" against "bot_minigame_coins").

  tools/soak.py build/cubemerge --seeds 10 --hours 1 --jobs 15
"""

import argparse
import itertools
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

RECORD_KEY = "gameGameSave+SaveData"
# A player who finished the first-run tutorial at the first level, with some coins.
PAST_TUTORIAL = {"Level": 4, "Coin": 1000, "USDCoin": 0.5, "completTutorial": True}
# Further on: the bigger ladders, the tier-8 and tier-9 bonuses and a smaller coin step.
LEVEL_12 = {"Level": 12, "Coin": 320000, "USDCoin": 4.2, "completTutorial": True}
RECORDS = {"fresh": None, "past_tutorial": PAST_TUTORIAL, "level12": LEVEL_12}
# The bot's shares (careless shots, doubled bonuses, continues) all at 0, at their defaults, all at 1.
SHARES = ("bot.careless_share", "bot.double_share", "bot.continue_share")
PROFILES = {
    "zero": [f"{key}=0" for key in SHARES],
    "default": [],
    "one": [f"{key}=1" for key in SHARES],
}


def stats_line(text):
    last = None
    for line in text.splitlines():
        try:
            value = json.loads(line)
        except ValueError:
            continue
        if isinstance(value, dict):
            last = value
    return last


def stored_record(data_dir):
    try:
        with open(os.path.join(data_dir, "prefs.json"), encoding="utf-8") as f:
            prefs = json.load(f)
        return json.loads(prefs[RECORD_KEY])
    except (OSError, ValueError, KeyError, TypeError):
        return None


def logged_errors(data_dir):
    found = []
    for name in ("cubemerge.log.1", "cubemerge.log"):
        try:
            with open(os.path.join(data_dir, name), encoding="utf-8", errors="replace") as f:
                found += [line.rstrip("\n") for line in f if "[error]" in line]
        except OSError:
            pass
    return found


def close(a, b):
    return abs(float(a) - float(b)) <= 1e-3 * max(1.0, abs(float(b)))


def run_one(binary, seed, record, profile, seconds, limits, keep_root):
    name = f"seed{seed}-{record}-{profile}"
    data_dir = tempfile.mkdtemp(prefix=f"cm-soak-{name}-", dir=keep_root)
    if RECORDS[record] is not None:
        with open(os.path.join(data_dir, "prefs.json"), "w", encoding="utf-8") as f:
            json.dump({RECORD_KEY: json.dumps(RECORDS[record])}, f)
    args = [binary, "--headless", "--autoplay", "--stats", "--seed", str(seed), "--seconds", str(seconds),
            "--data-dir", data_dir]
    for setting in PROFILES[profile]:
        args += ["--set", setting]
    started = time.monotonic()
    proc = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False)
    wall = time.monotonic() - started
    stats = stats_line(proc.stdout)
    problems = []
    if proc.returncode != 0:
        problems.append(f"exit code {proc.returncode}")
    if stats is None:
        problems.append("no stats line")
        stats = {}
    else:
        if stats.get("idle_gap_max", 0) > limits.idle_limit:
            problems.append(f"{stats['idle_gap_max']:.1f} s without a launch while no window waited")
        if stats.get("window_wait_max", 0) > limits.wait_limit:
            problems.append(f"a window waited {stats['window_wait_max']:.1f} s for its answer")
        if stats.get("errors", 0):
            problems.append(f"{stats['errors']} errors")
        # Chips are left out: some are granted without a window (the first sign-in gift).
        if "bot_minigame_coins" in stats and not close(stats.get("minigame_coins", 0), stats["bot_minigame_coins"]):
            problems.append(f"{stats.get('minigame_coins')} mini-game coins credited but the bot chose "
                            f"{stats['bot_minigame_coins']}")
        record_now = stored_record(data_dir)
        if record_now is None:
            problems.append("no stored record")
        else:
            for field, key in (("Level", "level"), ("Coin", "coins"), ("USDCoin", "green_coins")):
                if not close(record_now.get(field, 0), stats.get(key, 0)):
                    problems.append(f"stored {field} {record_now.get(field)} but the stats say {stats.get(key)}")
    errors = logged_errors(data_dir)
    if errors:
        problems.append(f"log: {errors[0][:200]}")
    if not problems:
        shutil.rmtree(data_dir, ignore_errors=True)
    return {"run": name, "seed": seed, "record": record, "profile": profile, "wall_seconds": round(wall, 1),
            "stats": stats, "problems": problems, "data_dir": data_dir if problems else None}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--seeds", type=int, default=10, help="seeds 1..N (default 10)")
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--hours", type=float, default=1.0, help="game time per run (default 1)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--idle-limit", type=float, default=60.0)
    parser.add_argument("--wait-limit", type=float, default=30.0)
    parser.add_argument("--report", help="write every run's result here as JSON")
    parser.add_argument("--keep", default=None, help="folder for the runs' data folders (default: the temporary one)")
    limits = parser.parse_args()
    binary = os.path.abspath(limits.binary)
    if not os.access(binary, os.X_OK):
        sys.exit(f"soak: {binary} is not an executable; build first")
    if limits.keep:
        os.makedirs(limits.keep, exist_ok=True)
    seconds = int(round(limits.hours * 3600))
    seeds = range(limits.first_seed, limits.first_seed + limits.seeds)
    plan = list(itertools.product(seeds, RECORDS, PROFILES))
    print(f"soak: {len(plan)} runs of {seconds} game seconds, {limits.jobs} at a time", flush=True)
    started = time.monotonic()
    results = []
    with ThreadPoolExecutor(max_workers=max(1, limits.jobs)) as pool:
        futures = [pool.submit(run_one, binary, s, r, p, seconds, limits, limits.keep) for s, r, p in plan]
        for future in futures:
            result = future.result()
            results.append(result)
            mark = "FAIL" if result["problems"] else "ok"
            st = result["stats"]
            print(f"  {mark:4} {result['run']:28} level {st.get('level', '?'):>3} launches {st.get('launches', '?'):>6} "
                  f"won {st.get('levels_won', '?'):>3} lost {st.get('losses', '?'):>3} "
                  f"idle {st.get('idle_gap_max', 0):6.1f} s wait {st.get('window_wait_max', 0):5.1f} s "
                  f"({result['wall_seconds']} s)", flush=True)
            for problem in result["problems"]:
                print(f"       {problem}  [{result['data_dir']}]", flush=True)
    failed = [r for r in results if r["problems"]]
    hours = len(results) * seconds / 3600
    worst_idle = max((r["stats"].get("idle_gap_max", 0) for r in results), default=0)
    worst_wait = max((r["stats"].get("window_wait_max", 0) for r in results), default=0)
    print(f"soak: {len(results) - len(failed)} of {len(results)} runs passed, {hours:.1f} game hours in "
          f"{time.monotonic() - started:.0f} s; longest idle gap {worst_idle:.1f} s, longest window wait "
          f"{worst_wait:.1f} s", flush=True)
    if limits.report:
        with open(limits.report, "w", encoding="utf-8") as f:
            json.dump(results, f, indent=1)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
