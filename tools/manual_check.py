#!/usr/bin/python3
"""The manuals read as documents: what makes one unfit for the release.

A manual (doc/*.TXT) is plain text for TYPE on an 80-column DOS screen:

- its title, underlined with "=";
- before the contents, unnumbered sections (such as "First five minutes");
- "Contents", one entry "N. Title" a line (or several, two blanks apart),
  up to a blank line;
- numbered sections, each a heading "N. Title" at the margin underlined
  with dashes of the heading's own length, numbered 1, 2, 3, ... in order;
- tables: lines that keep their columns, each column starting at the same
  place in every line.  A dashed ruler under the table's head gives the
  columns; without one, a place where two or more lines start text after a
  gap of two blanks is a column.  Text in double quotes is the system's own
  and may hold any blanks.

check(text, name) lists what is wrong, as "NAME:LINE: what"; an empty list
is a manual fit for the release.  paginate() keeps tables whole on the
24-line screens of TYPE FILE | MORE.

    tools/manual_check.py doc/KLIX.TXT ...
"""

import re
import sys

COLUMNS = 80
SCREEN_LINES = 24  # what MORE shows of a 25-row screen before its prompt
# The most blank lines put in to move a table to the next screen: fewer
# than half a screen, or the gaps would cost more reading than the cut.
MOST_BLANK_LINES = 10

NUMBERED = re.compile(r"^(\d+)\. (\S.*)$")
CONTENTS_ENTRY = re.compile(r"^(\d+)\. (\S.*)$")
RULER = re.compile(r"^ *-+( +-+)*$")


def blocks(lines):
    """(first line index, lines) of each run of non-blank lines; a heading
    and its underline stand apart from the text under them."""
    start = None
    apart = {index + step for index in range(1, len(lines)) for step in (-1, 0)
             if is_underline(lines, index, "-") or is_underline(lines, index, "=")}
    lines = ["" if index in apart else line for index, line in enumerate(lines)]
    for index, line in enumerate(lines + [""]):
        if line.strip() and start is None:
            start = index
        elif not line.strip() and start is not None:
            yield start, lines[start:index]
            start = None


def is_underline(lines, index, char):
    """Line INDEX is a run of CHAR as long as the line above it."""
    line = lines[index]
    return (index > 0 and line and set(line) == {char}
            and len(line) == len(lines[index - 1].rstrip()) and lines[index - 1].strip() != "")


def headings(lines):
    """(line index, text) of each underlined heading."""
    return [(index - 1, lines[index - 1]) for index in range(1, len(lines))
            if is_underline(lines, index, "-")]


def blank_quotes(line):
    """LINE with the text inside double quotes made blank-free, so that its
    blanks never read as a gap between columns."""
    return re.sub(r'"[^"]*"', lambda quoted: "x" * len(quoted.group(0)), line)


def internal_gap_starts(line):
    """Where text starts after two or more blanks, past the line's own
    indentation."""
    line = blank_quotes(line)
    indent = len(line) - len(line.lstrip(" "))
    return [match.end() for match in re.finditer(r"  +(?=\S)", line) if match.start() > indent]


def column_starts(block):
    """The columns of a block of lines, or [] when it is no table."""
    for line in block:
        if RULER.match(line) and " " in line:
            return [match.start() for match in re.finditer(r"-+", line)][1:]
    counts = {}
    for line in block:
        for start in internal_gap_starts(line):
            counts[start] = counts.get(start, 0) + 1
    return sorted(start for start, count in counts.items() if count >= 2)


def overruns(block, first, name):
    """A column overrun: a line whose text runs into the two blanks in
    front of a column (or into the column itself, where the column starts
    one place later than in the other lines)."""
    problems = []
    columns = column_starts(block)
    for offset, line in enumerate(block):
        if RULER.match(line):
            continue
        plain = blank_quotes(line)
        for column in columns:
            gap = plain[column - 2:column]
            if gap.strip() and len(plain) > column - 2:
                problems.append(f"{name}:{first + offset + 1}: runs into the column at "
                                f"{column + 1}: {line.strip()!r}")
                break
    return problems


def contents_entries(lines, name, problems):
    """[(number, title, line index)] of the contents list."""
    try:
        start = next(index for index, line in enumerate(lines) if line == "Contents")
    except StopIteration:
        problems.append(f"{name}: no Contents list")
        return [], len(lines)
    entries = []
    index = start + 1
    while index < len(lines) and lines[index].strip():
        for part in re.split(r"\s{2,}", lines[index].strip()):
            found = CONTENTS_ENTRY.match(part)
            if found:
                entries.append((int(found.group(1)), found.group(2).strip(), index))
            else:
                problems.append(f"{name}:{index + 1}: not a contents entry: {part!r}")
        index += 1
    return entries, start


def numbering(items, what, name, problems):
    """Numbers 1, 2, 3, ... in order, each once."""
    seen = set()
    expected = 1
    for number, _, index in items:
        if number in seen:
            problems.append(f"{name}:{index + 1}: {what} {number} again")
        elif number != expected:
            problems.append(f"{name}:{index + 1}: {what} {number} where {expected} belongs")
        seen.add(number)
        expected = number + 1


def check(text, name):
    problems = []
    lines = text.rstrip("\n").split("\n")
    for index, line in enumerate(lines):
        if len(line) > COLUMNS:
            problems.append(f"{name}:{index + 1}: {len(line)} columns, at most {COLUMNS}")
        try:
            line.encode("cp437")
        except UnicodeEncodeError as error:
            problems.append(f"{name}:{index + 1}: {line[error.start]!r} is not in code page 437")
        if line != line.rstrip():
            problems.append(f"{name}:{index + 1}: blanks at the end of the line")
    if len(lines) < 2 or not lines[0].strip() or set(lines[1]) != {"="}:
        problems.append(f"{name}:1: no title underlined with '='")

    entries, contents_at = contents_entries(lines, name, problems)
    # Contents in two columns read down each column: their order is the
    # numbers'.
    numbering(sorted(entries), "contents entry", name, problems)

    sections = []
    for index, heading in headings(lines):
        found = NUMBERED.match(heading)
        if found:
            sections.append((int(found.group(1)), found.group(2), index))
        elif index > contents_at:
            problems.append(f"{name}:{index + 1}: a heading without a number: {heading!r}")
    numbering(sections, "section", name, problems)
    # A numbered line at the margin that is not underlined is a heading cut
    # off (or a list item after the contents, which the manuals do not use).
    underlined = {index for index, _ in headings(lines)}
    for index, line in enumerate(lines):
        if index > contents_at and NUMBERED.match(line) and index not in underlined \
                and not any(index == entry[2] for entry in entries):
            problems.append(f"{name}:{index + 1}: a section heading without its underline: {line!r}")
        if set(line) == {"-"} and not is_underline(lines, index, "-"):
            problems.append(f"{name}:{index + 1}: an underline that matches no heading")

    listed = {number: title for number, title, _ in entries}
    present = {number: title for number, title, _ in sections}
    for number, title, index in entries:
        if number not in present:
            problems.append(f"{name}:{index + 1}: contents entry {number} has no section")
        elif present[number] != title:
            problems.append(f"{name}:{index + 1}: contents say {number}. {title!r}, "
                            f"the heading says {present[number]!r}")
    for number, title, index in sections:
        if number not in listed:
            problems.append(f"{name}:{index + 1}: section {number}. {title!r} is not in the contents")

    for first, block in blocks(lines):
        problems.extend(overruns(block, first, name))
    return problems


def tables(lines):
    """(first, last) line index of each table: a block with columns."""
    return [(first, first + len(block) - 1) for first, block in blocks(lines)
            if column_starts(block)]


def paginate(text, page=SCREEN_LINES):
    """TEXT with blank lines put in front of each table that a screen of
    PAGE lines would cut, so that it starts the next screen instead, with
    the short paragraph that introduces it (one ending in ':'); a table
    longer than a screen, and one whose move would leave more than
    MOST_BLANK_LINES of a screen empty, stays where it is."""
    lines = text.rstrip("\n").split("\n")
    out = []
    spans = {first: last - first + 1 for first, last in tables(lines)}
    for index, line in enumerate(lines):
        length = spans.get(index)
        if length and length <= page and len(out) % page + length > page:
            lead = introduction(out)
            unit = len(lead) + length
            room = page - (len(out) - len(lead)) % page
            if unit <= page and room <= MOST_BLANK_LINES:
                del out[len(out) - len(lead):]
                out.extend([""] * room + lead)
        out.append(line)
    return "\n".join(out) + "\n"


def introduction(out):
    """The lines at the end of OUT that belong to the table after them: the
    section's heading and its underline right above it, or a paragraph of
    at most three lines ending in ':' and the blanks after it."""
    if len(out) >= 2 and out[-1] and set(out[-1]) == {"-"} and len(out[-1]) == len(out[-2]):
        return out[-2:]
    end = len(out)
    while end and not out[end - 1].strip():
        end -= 1
    if not end or not out[end - 1].rstrip().endswith(":"):
        return []
    start = end
    while start and out[start - 1].strip() and end - start < 4:
        start -= 1
    if start and out[start - 1].strip():
        return []  # a longer paragraph: it stays whole where it is
    return out[start:]


def cut_tables(text, page=SCREEN_LINES):
    """1-based line numbers where a screen of PAGE lines ends inside a
    table that would fit on one screen."""
    lines = text.rstrip("\n").split("\n")
    cuts = []
    for first, last in tables(lines):
        if last - first + 1 <= page and first // page != last // page:
            cuts.append(first + 1)
    return cuts


def main():
    failed = False
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as manual:
            for problem in check(manual.read(), path):
                print(problem)
                failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
