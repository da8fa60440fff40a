#!/usr/bin/python3
# Another program taking a memory group's room, as a program started beside the editor takes a machine's:
# run inside a cgroup v1 memory group, it takes memory (every page written) until the group has no more
# than ROOM bytes left, and goes on taking what others in the group give back, never more than leaves
# ROOM, until it is ended. The room is the group's limit less what it uses, the file cache the kernel
# takes back first not counted, as the programs in it read it. It says "held" once it first got there.
# Usage: memory_hog.py ROOM
import sys
import time


def group_folder():
    with open("/proc/self/cgroup") as lines:
        for line in lines:
            _, controllers, path = line.rstrip("\n").split(":", 2)
            if "memory" in controllers.split(","):
                return "/sys/fs/cgroup/memory" + path
    sys.exit("no cgroup v1 memory group")


def figure(folder, name):
    with open(folder + "/" + name) as text:
        return int(text.read().split()[0])


def room(folder):
    with open(folder + "/memory.stat") as lines:
        stat = dict(line.split() for line in lines)
    return (figure(folder, "memory.limit_in_bytes") - figure(folder, "memory.usage_in_bytes")
            + int(stat.get("total_inactive_file", 0)))


folder = group_folder()
leave = int(sys.argv[1])
held = []
said = False
while True:
    spare = room(folder) - leave
    if spare > 1 << 20:
        held.append(b"\x01" * min(spare, 64 << 20))
        continue
    if not said:
        print("held", sum(map(len, held)), flush=True)
        said = True
    # What others give back is looked for as often as the program itself looks (its watch's second).
    time.sleep(0.1)
