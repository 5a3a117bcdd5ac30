#!/usr/bin/env python3
"""Cuts the picture cards into the word-pair row's two picture levels, 3 and 7, and writes their banks.

Every card drawn by the scripts here plays on one of the two levels, except the colour splashes (a
red apple could take the name 紅色, so the colours play only on their own example screen). Cards go
to level 3 most common name first (the reading tool's frequency, as tools/content/level_frequency.py
counts it), until level 3 holds half of them; the rest go to level 7. A card that could take the name
of a card already on a level goes to the other level: CONFUSABLE lists those pairs, and a card with a
partner on both levels is an error.

    python3 tools/assets/picture_levels.py            # rewrite content/banks/pictures_level3.tsv and _7
    python3 tools/assets/picture_levels.py --check    # exit 1 if the banks differ from what it would write,
                                                      # or hold two confusable cards on one level
"""

import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))
sys.dont_write_bytecode = True

import make_all  # noqa: E402
import pictures  # noqa: E402
import readings  # noqa: E402

LEVELS = (3, 7)

# Cards a player could name by each other's names: the first with each of the rest. A shape card is
# plain, so a thing whose outline is that shape could take its name; a generic name covers its kinds;
# two animals (or vehicles, or balls) of one build drawn flat look alike.
CONFUSABLE = """
圓形 太陽 時鐘 足球 高麗菜
橢圓形 雞蛋 氣球
三角形 大山 帆船
正方形 禮物
長方形 信封 書本 電視 鉛筆
星形 星星 雪花
心形 草莓
菱形 鑽石
月牙形 月亮 香蕉
五邊形 房子 鑽石
六邊形 足球
十字形 醫院
汽車 公車 消防車
小貓 老虎 獅子
企鵝 公雞
金魚 鯨魚
帽子 皇冠
眼睛 眼鏡
杯子 牛奶
雪花 雪人
麵包 熱狗
鞋子 靴子
鏟子 叉子
彩虹 雲朵
叉子 梳子
鐵鎚 斧頭
燈泡 梨子
"""


def confusable_pairs():
    pairs = set()
    for line in CONFUSABLE.strip().split("\n"):
        first, *rest = line.split()
        for other in rest:
            pairs.add(frozenset((first, other)))
    return pairs


def cards():
    """The picture-bank cards that play on the picture levels (every card but the colour splashes)."""
    colours = {name for name, _ in pictures.COLOURS}
    return [n for n, _, purpose in make_all.PICTURES if purpose.startswith("picture bank") and n not in colours]


def sides(names, pairs):
    """The groups of cards linked by CONFUSABLE, each split in two sides that must not share a level:
    [(side with the group's most common card, other side)], a lone card being a group of one."""
    links = {n: set() for n in names}
    for pair in pairs:
        a, b = tuple(pair)
        if a in links and b in links:
            links[a].add(b)
            links[b].add(a)
    side, groups = {}, []
    for start in names:
        if start in side:
            continue
        side[start] = 0
        group, queue = [start], [start]
        while queue:
            n = queue.pop()
            for m in sorted(links[n]):
                if m not in side:
                    side[m] = 1 - side[n]
                    group.append(m)
                    queue.append(m)
                elif side[m] == side[n]:
                    raise SystemExit(f"{n} and {m} are confusable with each other's partners: no level for both")
        groups.append(([n for n in group if side[n] == 0], [n for n in group if side[n] == 1]))
    return groups


def cut(names, frequency, pairs):
    """{level: [names]}, most common first. The groups of confusable cards are placed first, most
    common group first, each with its more common side on level 3 while level 3 has room for it (half
    of all the cards); then the lone cards, most common first, fill level 3 to half and the rest go
    to level 7."""
    order = sorted(names, key=lambda n: (-frequency(n), n))
    first, second = LEVELS
    room = (len(order) + 1) // 2
    levels = {first: [], second: []}
    groups = sides(order, pairs)
    for a, b in [g for g in groups if g[1]]:
        if statistics.median(map(frequency, b)) > statistics.median(map(frequency, a)):
            a, b = b, a
        if len(levels[first]) + len(a) > room:
            a, b = b, a
        levels[first] += a
        levels[second] += b
    for (name,), _ in [g for g in groups if not g[1]]:
        levels[first if len(levels[first]) < room else second].append(name)
    return {lv: sorted(chosen, key=lambda n: (-frequency(n), n)) for lv, chosen in levels.items()}


HEADERS = {
    3: "# 詞語配對 第3關：{n} 張圖，名字較常見的一半（依常見程度排列）。",
    7: "# 詞語配對 第7關：{n} 張圖，名字較少見的一半（依常見程度排列）。",
}
NOTE = ("# 一張圖只有一個說得通的名字：形狀卡旁邊沒有外形就是那個形狀的東西（禮物／正方形），\n"
        "# 也沒有兩隻像同一種的動物、兩種同一類的車（tools/assets/picture_levels.py 的 CONFUSABLE）。\n")


def bank_text(level, names):
    return HEADERS[level].format(n=len(names)) + "\n" + NOTE + "sprite\n" + "".join(n + "\n" for n in names)


def main(argv):
    check = "--check" in argv
    reader = readings.default_reader()
    frequency = lambda n: reader.frequency(n)[0]  # noqa: E731
    names = cards()
    pairs = confusable_pairs()
    unknown = sorted({n for p in pairs for n in p} - set(names) - {"醫院"})
    if unknown:
        print("note: CONFUSABLE names cards that are not drawn: " + " ".join(unknown))
    levels = cut(names, frequency, pairs)
    stale = []
    for level, chosen in levels.items():
        path = os.path.join(ROOT, "content", "banks", f"pictures_level{level}.tsv")
        text = bank_text(level, chosen)
        with open(path, encoding="utf-8") as f:
            same = f.read() == text
        if not same:
            stale.append(path)
            if not check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
        print(f"level {level}: {len(chosen)} pictures, median frequency "
              f"{statistics.median(frequency(n) for n in chosen):g}")
    if check:
        for path in stale:
            print("out of date: " + os.path.relpath(path, ROOT))
        together = shared_levels(pairs)
        for level, a, b in together:
            print(f"pictures_level{level}: {a} and {b} could take each other's names")
        return 1 if stale or together else 0
    return 0


def shipped(level):
    path = os.path.join(ROOT, "content", "banks", f"pictures_level{level}.tsv")
    with open(path, encoding="utf-8") as f:
        lines = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    return lines[1:]


def shared_levels(pairs):
    """[(level, a, b)] for each confusable pair that the shipped banks put on one level."""
    out = []
    for level in LEVELS:
        names = set(shipped(level))
        out += [(level, *sorted(p)) for p in sorted(pairs, key=sorted) if p <= names]
    return out


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
