"""Word-pair row: every pair of every category, ordered by frequency, cut into the eight text levels
around the two picture levels (3 and 7), so the median falls level by level across the whole row.
Two pairs share a level only when neither could partner the other: no shared character between their
texts, and no two words of one synonym set (簡單/容易 ...)."""
import collections, glob, os, statistics, sys
import freq
TOP, MIDDLE = 80, 50
from build import BANKS, HERE, chunks

SYNONYMS = [s.split() for s in """
簡單 容易|複雜 困難|安靜 寂靜 冷清|熱鬧 喧鬧|快樂 喜悅 高興|悲傷 悲哀|誠實 真誠|說謊 虛偽|勤勞 勤奮|懶惰 懶散
節約 節儉|浪費 奢侈|膽小 懦弱|陌生 生疏|熟悉 熟練|眾多 密集|稀少 稀疏|遲鈍 遲緩 緩慢|快速 敏捷
增加 擴大 提高 上升 上漲|減少 縮小 降低 下降 下跌|成功 勝利|開始 開頭|結束 結尾 停止|接受 答應|光明 明亮
黑暗 昏暗|正確 對|錯誤 錯|寬闊 寬敞|狹窄 擁擠|豐富 充足|貧乏 缺乏|和平 友好|戰爭 敵對|古代 古老|現代 嶄新
樂觀 開朗|悲觀 憂鬱|偉大 高大|渺小 矮小|進口 輸入|出口 輸出|購買 買|出售 賣|富有 富|貧窮 窮|醜陋 醜
美麗 美|柔軟 軟|堅硬 硬|粗糙 粗|國內 本國|國外 外國|陳舊 舊|嶄新 新|生病 病人|健康 ?
""".replace('\n', '|').split('|') if s.strip()]
SYN = {w: i for i, s in enumerate(SYNONYMS) for w in s}

def load(path):
    cat, out = None, []
    for line in open(path, encoding='utf-8'):
        line = line.rstrip('\n')
        if not line.strip():
            continue
        if line.startswith('#'):
            cat = line[1:].strip(); continue
        a, b = line.split('\t')
        out.append((cat, a, b))
    return out

# Names (countries, cities, people) share characters without sharing a meaning (英國, 美國 ...):
# for these only the exact texts count.
NAMES = {'國家與首都', '國家與貨幣', '臺灣地方與名產', '發明與發明人', '作者與作品'}

STOP = set('的子一二三十個天色加之人')

def conflict(x, y):
    """Could a text of pair x partner a text of pair y? Lists of one category were checked by hand;
    across categories a shared character (but for names and little words) or a synonym counts."""
    (_, cx, ax, bx), (_, cy, ay, by) = x, y
    if {ax, bx} & {ay, by}:
        return True
    if {SYN.get(ax), SYN.get(bx)} & {SYN.get(ay), SYN.get(by)} - {None}:
        return True
    if cx != cy and cx not in NAMES and cy not in NAMES:
        if (set(ax + bx) & set(ay + by)) - STOP:
            return True
    return False

def picture_median(level):
    names = [l.strip() for l in open(os.path.join(BANKS, f'pictures_level{level}.tsv'), encoding='utf-8')
             if l.strip() and not l.startswith(('#', 'sprite'))]
    return statistics.median(freq.key(n)[0] for n in names)

def median(items):
    return statistics.median(r[0][0] for r in items)

def repair(levels, conflict):
    """Moves pairs over a picture level until the medians fall across it: the most common pair of
    level 4 up to level 2 while level 4 is not below level 3, the rarest of level 6 down to level 8
    while level 6 is not above level 7."""
    for above, below, picture, up in ((2, 4, 3, True), (6, 8, 7, False)):
        limit = picture_median(picture)
        while (median(levels[below]) >= limit) if up else (median(levels[above]) <= limit):
            src, dst = (below, above) if up else (above, below)
            items = sorted(levels[src], key=lambda r: r[0], reverse=up)
            for item in items:
                if not any(conflict(item, o) for o in levels[dst]):
                    levels[src].remove(item); levels[dst].append(item); break
            else:
                raise SystemExit(f'cannot move a pair from level {src} to {dst}')

def SIZES(n):
    # The two top levels take more of the common pairs and the middle three fewer, so that each cut
    # falls between the picture levels' medians (level 3 and level 7).
    top, middle = TOP, MIDDLE
    low = [len(c) for c in chunks(list(range(n - 2 * top - 3 * middle)), 3)]
    return [top, top, middle, middle, middle] + low

def build(pictures_median, dst):
    pool = []
    for path in sorted(glob.glob(os.path.join(HERE, 'pairs', '*.txt'))):
        for cat, a, b in load(path):
            pool.append((min(freq.key(a), freq.key(b)), cat, a, b))
    pool.sort(key=lambda r: r[0], reverse=True)
    seen = collections.Counter(t for r in pool for t in (r[2], r[3]))
    dup = [t for t, n in seen.items() if n > 1]
    if dup:
        print('texts in two pairs (kept in different levels):', ' '.join(dup))
    levels = {i: [] for i in (1, 2, 4, 5, 6, 8, 9, 10)}
    used = {i: set() for i in levels}
    order = [1, 2, 4, 5, 6, 8, 9, 10]
    # Targets: how many of the sorted pool go to each level, by rank.
    n = len(pool)
    sizes = dict(zip(order, SIZES(n)))
    bounds, start = {}, 0
    for lv in order:
        bounds[lv] = (start, start + sizes[lv]); start += sizes[lv]
    dropped = []
    for rank, item in enumerate(pool):
        want = next(lv for lv in order if bounds[lv][0] <= rank < bounds[lv][1])
        i = order.index(want)
        for d in sorted(range(-8, 8), key=lambda d: (abs(d), -d)):
            if 0 <= i + d < 8:
                lv = order[i + d]
                if not any(conflict(item, o) for o in levels[lv]) and len(levels[lv]) < sizes[lv] + 6:
                    levels[lv].append(item); break
        else:
            dropped.append(item)
    repair(levels, conflict)
    print('left out (a partner in every level could be confused with it):',
          ' '.join(f'{a}—{b}' for _, _, a, b in dropped))
    for lv in order:
        items = levels[lv]
        with open(f'{dst}/texttext_{lv:02d}.tsv', 'w', encoding='utf-8') as f:
            f.write(f'# 詞語配對 第{lv}關：{len(items)} 組，依常見程度排列（第1關最常見）。\n')
            f.write('# 同一關裡，兩組的字詞不共用一個字，也不是近義詞，所以每個詞只有一個說得通的搭檔。\n')
            f.write('firstText\tsecondText\n')
            bycat = collections.defaultdict(list)
            for k, cat, a, b in items:
                bycat[cat].append((k, a, b))
            for cat in sorted(bycat, key=lambda c: -len(bycat[c])):
                f.write(f'# {cat}\n')
                for k, a, b in sorted(bycat[cat], key=lambda r: -r[0][0]):
                    f.write(f'{a}\t{b}\n')
        print(lv, len(items), round(statistics.median(r[0][0] for r in items), 3),
              dict(collections.Counter(r[1] for r in items)))

if __name__ == '__main__':
    build(None, BANKS)
