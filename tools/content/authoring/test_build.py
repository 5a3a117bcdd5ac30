"""Checks how build.py shares pairs out over the levels when meaning groups crowd them.

Run from this folder: python3 -m unittest test_build
"""
import unittest

import build


class Spread(unittest.TestCase):
    def place(self, entries, n):
        groups = dict(entries)
        items = [(len(entries) - rank, name) for rank, (name, _) in enumerate(entries)]
        levels = build.spread(items, lambda it: groups[it[1]], n=n)
        return [[name for _, name in lv] for lv in levels], groups

    def test_a_group_member_whose_only_free_level_is_full_still_gets_a_level(self):
        # a holds g on level 1, and b, c, d are pushed past level 1 by a's other groups; e and f then
        # fill level 2 up to its slack, so g's rarest member finds level 2 full and level 1 taken.
        entries = [('a', {'g', 'h1', 'h2', 'h3'}), ('b', {'h1'}), ('c', {'h2'}), ('d', {'h3'}),
                   ('e', set()), ('f', set()), ('last', {'g'})]
        levels, groups = self.place(entries, n=2)
        self.assertEqual(sorted(sum(levels, [])), sorted(name for name, _ in entries))
        # the evening out brings the overfull level back to within one of its share
        self.assertEqual(sorted(len(lv) for lv in levels), [3, 4])
        for lv in levels:
            seen = [g for name in lv for g in groups[name]]
            self.assertEqual(len(seen), len(set(seen)), lv)

    def test_a_pair_whose_groups_are_on_every_level_is_refused(self):
        entries = [('a', {'g'}), ('b', {'g'}), ('c', {'g'})]
        with self.assertRaises(SystemExit):
            self.place(entries, n=2)


if __name__ == '__main__':
    unittest.main()
