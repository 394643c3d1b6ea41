#!/usr/bin/env python3
"""The build's cost apart from the machine's load, from a build made with the timing launcher (timed_compile.sh).

    build_objects.py <build folder> <times log> [target] [jobs]

Prints the processor time of all compiles, that sum over the jobs (the floor of a build on an idle machine), the
heaviest objects, and the longest chain of steps to the target with each step weighed by its processor time (steps
that are no compile, such as drawing the art, by their real time in the build's .ninja_log).
"""
import collections
import os
import re
import subprocess
import sys


def read_times(path):
    times = {}
    with open(path) as log:
        for line in log:
            parts = line.split(maxsplit=2)
            if len(parts) == 3:
                times[parts[2].strip()] = float(parts[0])
    return times


def read_ninja_log(folder):
    """Real seconds of each output in the last build that made it."""
    real = {}
    with open(os.path.join(folder, ".ninja_log")) as log:
        for line in log:
            if line.startswith("#"):
                continue
            start, end, _, output, _ = line.rstrip("\n").split("\t")
            real[output] = (int(end) - int(start)) / 1000
    return real


def read_graph(folder, target):
    """Each file's producing step and each step's inputs and outputs."""
    dot = subprocess.run(["ninja", "-C", folder, "-t", "graph", target], capture_output=True, text=True,
                         check=True).stdout
    labels, steps, produced_by = {}, set(), {}
    inputs = collections.defaultdict(list)
    outputs = collections.defaultdict(list)
    node = re.compile(r'^"(0x[0-9a-f]+)" \[label="([^"]*)"(, shape=ellipse)?')
    edge = re.compile(r'^"(0x[0-9a-f]+)" -> "(0x[0-9a-f]+)"( \[label=)?')
    lines = dot.splitlines()
    for line in lines:
        if m := node.match(line):
            labels[m.group(1)] = m.group(2)
            if m.group(3):
                steps.add(m.group(1))
    for line in lines:
        if m := edge.match(line):
            a, b, direct = m.groups()
            if direct:
                # a step of one input and one output, drawn as a labelled edge from file to file
                step = a + ">" + b
                steps.add(step)
                inputs[step].append(a)
                a = step
            if a in steps:
                outputs[a].append(b)
                produced_by[b] = a
            else:
                inputs[b].append(a)
    return labels, steps, inputs, outputs, produced_by


def main():
    folder, times_path = sys.argv[1], sys.argv[2]
    target = sys.argv[3] if len(sys.argv) > 3 else "orbisk"
    jobs = int(sys.argv[4]) if len(sys.argv) > 4 else os.cpu_count()
    times = read_times(times_path)
    real = read_ninja_log(folder)
    labels, steps, inputs, outputs, produced_by = read_graph(folder, target)

    def cost(step):
        names = [labels.get(o, "?") for o in outputs[step]]
        for name in names:
            if name in times:
                return times[name], name, True
        for name in names:
            if name in real:
                return real[name], name, False
        return 0.0, names[0] if names else labels.get(step, "?"), False

    finish = {}  # node -> (seconds to have it, the chain behind it)

    def done(node):
        if node in finish:
            return finish[node]
        stack = [(node, False)]
        while stack:
            current, expanded = stack.pop()
            if current in finish:
                continue
            before = inputs[current] if current in steps else [produced_by[current]] if current in produced_by else []
            if not expanded:
                stack.append((current, True))
                stack.extend((b, False) for b in before if b not in finish)
                continue
            best = max((finish[b] for b in before), default=(0.0, ()), key=lambda f: f[0])
            if current in steps:
                seconds, name, _ = cost(current)
                finish[current] = (best[0] + seconds, best[1] + ((seconds, name),))
            else:
                finish[current] = best
        return finish[node]

    goal = next(n for n, label in labels.items() if label == target)
    total, chain = done(goal)
    compiled = {name: t for name, t in times.items() if name.endswith(".o")}
    cpu = sum(compiled.values())
    print(f"compiles: {len(compiled)}, processor time {cpu:.0f} s; over {jobs} jobs {cpu / jobs:.0f} s "
          f"({cpu / jobs / 60:.1f} min), the floor on an idle machine")
    print("heaviest objects (processor s):")
    for name, t in sorted(compiled.items(), key=lambda kv: -kv[1])[:12]:
        print(f"  {t:7.1f}  {name}")
    print(f"longest chain to {target}: {total:.0f} s")
    for seconds, name in chain:
        if seconds >= 0.5:
            print(f"  {seconds:7.1f}  {name}")


if __name__ == "__main__":
    main()
