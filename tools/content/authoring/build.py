"""Writes a row's ten banks from one scratch list, most common entries first (level 1) to the rarest
(level 10). Scrambled-word rows are split per size (word count) so that every level keeps every size."""
import collections, os, statistics, sys
import freq

HERE = os.path.dirname(os.path.abspath(__file__))
BANKS = os.path.join(HERE, '..', '..', '..', 'content', 'banks')

def chunks(items, n=10):
    k, m = divmod(len(items), n)
    out, start = [], 0
    for i in range(n):
        end = start + k + (1 if i < m else 0)
        out.append(items[start:end]); start = end
    return out

def build_yy(src, dst, label):
    rows = [l.rstrip('\n').split('\t') for l in open(src, encoding='utf-8') if l.strip()]
    by = collections.defaultdict(list)
    for w, h in rows:
        by[len(w.split(' '))].append((freq.key(w), w, h))
    levels = [[] for _ in range(10)]
    for size in sorted(by):
        items = sorted(by[size], key=lambda r: r[0], reverse=True)
        for i, c in enumerate(chunks(items)):
            levels[i].extend(c)
    for i, lv in enumerate(levels, 1):
        with open(f'{dst}/yy_{i:02d}.tsv', 'w', encoding='utf-8') as f:
            f.write(f'# {label} 第{i}關：{len(lv)} 則，依常見程度排列（第1關最常見）\n')
            f.write('word\ttextHint\timageHint\n')
            for _, w, h in sorted(lv, key=lambda r: (len(r[1].split(' ')), -r[0][0])):
                f.write(f'{w}\t{h}\n')
        print(i, len(lv), round(statistics.median(r[0][0] for r in lv), 3),
              dict(collections.Counter(len(r[1].split(' ')) for r in lv)))

if __name__ == '__main__':
    if sys.argv[1] == 'yy':
        build_yy(os.path.join(HERE, 'yy_all.txt'), BANKS, '諺語')

def spread(items, groups_of, n=10, slack=2):
    """Levels for items sorted most common first: each goes to the level its rank asks for, or the
    nearest level that holds no entry of one of its meaning groups (two answers of one group on one
    board could partner crosswise)."""
    size = [len(c) for c in chunks(list(range(len(items))), n)]
    levels = [[] for _ in range(n)]
    used = [set() for _ in range(n)]
    bounds, start = [], 0
    for s in size:
        bounds.append((start, start + s)); start += s
    for rank, item in enumerate(items):
        want = next(i for i, (a, b) in enumerate(bounds) if a <= rank < b)
        gs = groups_of(item)
        order = sorted(range(-n, n), key=lambda d: (abs(d), -d))
        free = [want + d for d in order if 0 <= want + d < n and not (gs & used[want + d])]
        # A group with a member on nearly every level can leave its rarest member only a level that
        # is already full; it goes there all the same, and balance() below moves a neighbour out.
        roomy = [lv for lv in free if len(levels[lv]) < size[lv] + slack]
        if not free:
            raise SystemExit(f'no level for {item}')
        lv = (roomy or free)[0]
        levels[lv].append(item); used[lv] |= gs
    balance(levels, size, groups_of)
    return levels

def balance(levels, size, groups_of):
    """Evens out the levels that meaning groups left short. Where the levels up to a boundary hold more
    entries than their shares, the rarest entry before the boundary that has no group on the far side
    crosses it; where they hold fewer, the most common entry after it crosses back. Entries only move
    to a neighbouring level, so the medians still fall level by level."""
    def used(lv):
        return set().union(*(groups_of(it) for it in lv)) if lv else set()
    moved = True
    while moved:
        moved = False
        for i in range(len(levels) - 1):
            excess = sum(len(levels[k]) - size[k] for k in range(i + 1))
            if excess == 0:
                continue
            src, dst = (levels[i], levels[i + 1]) if excess > 0 else (levels[i + 1], levels[i])
            taken = used(dst)
            for it in sorted(src, key=lambda r: r[0], reverse=excess < 0):
                if not (groups_of(it) & taken):
                    src.remove(it); dst.append(it); moved = True
                    break

def build_pairs(src, dst, prefix, label, with_pun):
    rows = [l.rstrip('\n').split('\t') for l in open(src, encoding='utf-8') if l.strip() and not l.startswith('#')]
    items = []
    for r in rows:
        first, second = r[0], r[1]
        pun = r[2] if len(r) > 2 else ''
        groups = set(g for g in (r[3].split(',') if len(r) > 3 else []) if g)
        k = min(freq.key(first), freq.key(second))
        items.append((k, first, second, pun, frozenset(groups)))
    items.sort(key=lambda r: r[0], reverse=True)
    levels = spread(items, lambda it: set(it[4]))
    for i, lv in enumerate(levels, 1):
        with open(f'{dst}/{prefix}_{i:02d}.tsv', 'w', encoding='utf-8') as f:
            f.write(f'# {label} 第{i}關：{len(lv)} 組，依常見程度排列（第1關最常見）\n')
            f.write('firstText\tsecondText\tpun\n' if with_pun else 'firstText\tsecondText\n')
            for k, first, second, pun, g in sorted(lv, key=lambda r: -r[0][0]):
                f.write(f'{first}\t{second}\t{pun}\n' if with_pun else f'{first}\t{second}\n')
        print(i, len(lv), round(statistics.median(r[0][0] for r in lv), 3))

if __name__ == '__main__' and sys.argv[1] == 'xhy':
    build_pairs(os.path.join(HERE, 'xhy_all.txt'), BANKS, 'xhy', '歇後語', len(sys.argv) > 2)
