#!/usr/bin/env python3
"""Made the first names.json, the project's own list of country, province and place names.

Usage: extract_names.py LISTS.md > names.json

The lists give every name in double quotes; this script keeps them exactly as they stand
(UTF-8 here, UTF-16 in the generated tables) and records the table shapes. names.json is
committed and is what generate.py reads.
"""
import json
import re
import sys

QUOTED = re.compile(r'"([^"]*)"')


def section(lines, start, stop):
    """Lines from the first line starting with `start` up to the next starting with `stop`."""
    begin = next(i for i, l in enumerate(lines) if l.startswith(start))
    end = next(i for i in range(begin + 1, len(lines)) if lines[i].startswith(stop))
    return lines[begin:end]


def parse_list_items(lines):
    """'- 2 Argentina (24): "a", "b".' lines as {index: (count, [names])}."""
    items = {}
    for line in lines:
        m = re.match(r'- (\d+) (.+?) \((\d+)\): (.*)$', line)
        if not m:
            continue
        names = QUOTED.findall(m.group(4))
        count = int(m.group(3))
        if len(names) != count:
            sys.exit(f'country {m.group(1)}: {len(names)} names, count says {count}')
        items[int(m.group(1))] = names
    return items


def main():
    text = open(sys.argv[1], encoding='utf-8').read()
    lines = text.split('\n')
    begin = next(i for i, l in enumerate(lines)
                 if l.startswith('# ') and l.endswith('Place tables and lookup'))
    end = next(i for i in range(begin + 1, len(lines)) if lines[i].startswith('# '))
    part = lines[begin:end]

    countries = []
    for line in section(part, '| index | English name', '`ProvinceTable`'):
        m = re.match(r'\| (\d+) \| "([^"]*)" \| "([^"]*)" \| (\d+) \| (none|\d+) \| (\d+) x (\d+) \| (\d+) \|', line)
        if m:
            countries.append({
                'index': int(m.group(1)), 'english': m.group(2), 'persian': m.group(3),
                'persianPosition': int(m.group(4)),
                'provinceCount': 0 if m.group(5) == 'none' else int(m.group(5)),
                'rows': int(m.group(6)), 'slots': int(m.group(7)), 'places': int(m.group(8)),
            })
    assert [c['index'] for c in countries] == list(range(103)), 'country table incomplete'

    provinces = parse_list_items(section(part, 'Provinces by country', '`IranProvincesFarsi`'))
    places = parse_list_items(section(part, 'Places by country', 'Coordinates, for a few places'))

    iran_line = next(l for l in part if l.startswith('`IranProvincesFarsi`'))
    iran_provinces_farsi = QUOTED.findall(iran_line.split('The names:', 1)[1])

    iran_farsi = []
    for line in section(part, '| slot in `IranPlacesFarsi`', 'Places by country'):
        m = re.match(r'\| (\d+) \| "([^"]*)" \| (\d+) \| "([^"]*)" \| (-?[\d.]+) \| (-?[\d.]+) \|', line)
        if m:
            iran_farsi.append({'farsiSlot': int(m.group(1)), 'persian': m.group(2),
                               'englishSlot': int(m.group(3)), 'english': m.group(4),
                               'latitude': m.group(5), 'longitude': m.group(6)})

    listed = []
    for line in section(part, 'Coordinates, for a few places', '**Interfaces**'):
        m = re.match(r'\| (\d+) \| "([^"]*)" \| (-?[\d.]+) \| (-?[\d.]+) \|', line)
        if m:
            listed.append({'country': int(m.group(1)), 'name': m.group(2),
                           'latitude': m.group(3), 'longitude': m.group(4)})

    for c in countries:
        c['provinces'] = provinces.get(c['index'], [])
        c['placeNames'] = places[c['index']]
        assert len(c['provinces']) == c['provinceCount'], c['english']
        assert len(c['placeNames']) == c['places'], c['english']

    json.dump({'countries': countries, 'iranProvincesFarsi': iran_provinces_farsi,
               'iranPlacesFarsi': iran_farsi, 'listedCoordinates': listed},
              sys.stdout, ensure_ascii=False, indent=1)
    sys.stdout.write('\n')


if __name__ == '__main__':
    main()
