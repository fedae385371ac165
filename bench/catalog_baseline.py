"""Baseline for the catalog benchmark: python3's json.load and json.dump(indent=2,
ensure_ascii=False) on the same file, timed inside the interpreter so that its start-up does
not count. Prints the median seconds of each as "load <s>" and "save <s>"."""
import json
import os
import statistics
import sys
import time

path, rounds = sys.argv[1], int(sys.argv[2])
loads, saves = [], []
for _ in range(rounds):
    start = time.perf_counter()
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    loads.append(time.perf_counter() - start)
    start = time.perf_counter()
    with open(path + ".baseline", "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
    saves.append(time.perf_counter() - start)
os.remove(path + ".baseline")
print("load", statistics.median(loads))
print("save", statistics.median(saves))
