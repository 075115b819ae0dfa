#!/usr/bin/env python3
"""Rewrites numbered string ids and dialog control ids to their names.

The names are read from the two places that declare them:
  src/resources/stringtable.h   X(Name, number) lines  -> StrId::Name
  src/resources/controlids.h    namespace T { kX = n }  -> ctl::T::kX

and the script rewrites, in src/ tools/ tests/ bench/:
  - the numbers given to the calls that take a string id (Str, LoadString
    and the few helpers below), also as either branch of a "?:";
  - the numbers given to the calls that take a control id (controlAs,
    control, ...);
  - `constexpr int kX = n;` constants that stand for such an id (judged by
    the calls they are given to, or by an explicit list below): the line
    goes and the constant is replaced by the name, in its file, or in every
    file when it was declared in a header;
  - the ids of the controls in src/resources/templates.cpp, by template.

It only turns numbers into names, so a second run changes nothing. What it
leaves (ids in tables of cases, struct fields typed int, arithmetic on ids)
shows up as a compile error once Str takes a StrId, and is fixed by hand.

Usage: script/name-ids.py [ROOT]   (ROOT defaults to the repository root)
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[1])
FOLDERS = ("src", "tools", "tests", "bench")
SKIP = {"src/resources/stringtable.h", "src/resources/stringtable.cpp", "src/resources/controlids.h"}

# Calls and the positions of their arguments that are string ids.
STRING_CALLS = {
    "Str": [0],
    "LoadString": [0],
    "say": [2],          # src/lab/clock.cpp: say(lab, owner, id, buttons)
    "question": [0, 1],  # src/shell/mainwindow.cpp: question(text, caption, ...)
    "utf8": [0],         # tests/lab/labfixture.h
}
# Calls and the positions of their arguments that are control ids.
CONTROL_CALLS = {
    "controlAs": [0],
    "control": [0],
    "Control": [1],   # tests/ui/test_daydialogs.cpp
    "click": [1],     # tests/shell/responder.h
    "TabTo": [1],     # tests/shell/test_conclusions.cpp
    "TypeAt": [1],
    "SetLabel": [1],  # SetLabel(dialog, id, text)
    "setNumber": [0],
    "hasText": [0],
    "readNumber": [0, 1],
    "CountText": [1],  # tests/ui/test_selection.cpp
}
# Constants that stand for a string id but reach Str only through a table
# or a parameter.
STRING_CONSTANTS = {
    "kVmaxPHName", "kVmaxOverKmPHName", "kPKa1Name", "kPKa2Name", "kKineticPHName", "kKmName",
    "kKmPlusMinusName", "kVmaxName", "kVmaxPlusMinusName", "kKiName", "kKiPrimeName", "kSDName",
    "kCVName", "kPrecisionV0Name", "kSaved", "kLoaded",
}


# Parameters and initialisers that carry an id, rewritten where they stand.
# Each pattern no longer matches once rewritten, so a second run is a no-op.
SIGNATURES = [
    (r"MsgAnswer say\(Laboratory& lab, Owner owner, int id,", "MsgAnswer say(Laboratory& lab, Owner owner, StrId id,"),
    (r"Message question\(int text, int caption,", "Message question(StrId text, StrId caption,"),
    (r"readNumber\(int id, int nameId,", "readNumber(int id, StrId nameId,"),
    (r"readPKa = \[&\]\(int id, int nameId,", "readPKa = [&](int id, StrId nameId,"),
    (r"readEstimate = \[&\]\(int valueId, int valueName,", "readEstimate = [&](int valueId, StrId valueName,"),
    (r"int pmId, int pmName,", "int pmId, StrId pmName,"),
    (r"void ShowDone\(Laboratory& lab, int format\)", "void ShowDone(Laboratory& lab, StrId format)"),
    (r"static std::string utf8\(int id\)", "static std::string utf8(StrId id)"),  # tests/lab/labfixture.h
]
# Brace initialisers whose first member is a control id.
CONTROL_INITS = ["RadioChoice"]


def string_names():
    text = (ROOT / "src/resources/stringtable.h").read_text(encoding="utf-8")
    return {int(n): f"StrId::{name}" for name, n in re.findall(r"X\((\w+),\s*(\d+)\)", text)}


def control_names():
    """({number: qualified name}, {template: {number: qualified name}})."""
    text = (ROOT / "src/resources/controlids.h").read_text(encoding="utf-8")
    values, by_template, flat = {}, {}, {}
    space = None
    for line in text.splitlines():
        m = re.match(r"namespace (\w+) \{", line)
        if m and m.group(1) != "vornak":
            space = m.group(1)
            by_template.setdefault(space, {})
            continue
        m = re.match(r"inline constexpr int (k\w+) = ([\w:]+);", line)
        if not (m and space):
            continue
        name, value = m.groups()
        if value.isdigit():
            number = int(value)
            flat[number] = f"ctl::{space}::{name}"
        else:
            number = values[value if "::" in value else f"{space}::{value}"]
        values[f"{space}::{name}"] = number
        by_template[space][number] = f"ctl::{space}::{name}"
    return flat, by_template


def call_spans(text, function):
    """Yields (start, end) of the argument list of each call of function."""
    for m in re.finditer(rf"(?<!\w){function}\s*(?:<[^<>()]*>)?\(", text):
        # controlAs<T>( and obj.control( both count; a declaration does too,
        # which is harmless since its parameters are not numbers.
        start = m.end()
        depth, i = 1, start
        while i < len(text) and depth:
            if text[i] in "([{":
                depth += 1
            elif text[i] in ")]}":
                depth -= 1
            i += 1
        yield start, i - 1


def split_args(text, start, end):
    """Spans of the top-level arguments between start and end."""
    spans, depth, s = [], 0, start
    for i in range(start, end):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            spans.append((s, i))
            s = i + 1
    spans.append((s, end))
    return spans


NUMBER = re.compile(r"^(\s*)(\d+)(\s*)$")
TERNARY = re.compile(r"^(.*\?\s*)(\d+|[\w:]+)(\s*:\s*)(\d+|[\w:]+)(\s*)$", re.S)


def rename_arg(arg, names):
    m = NUMBER.match(arg)
    if m and int(m.group(2)) in names:
        return m.group(1) + names[int(m.group(2))] + m.group(3)
    m = TERNARY.match(arg)
    if m:
        a, b = m.group(2), m.group(4)
        a = names.get(int(a), a) if a.isdigit() else a
        b = names.get(int(b), b) if b.isdigit() else b
        return m.group(1) + a + m.group(3) + b + m.group(5)
    return arg


def rewrite_calls(text, calls, names):
    for function, positions in calls.items():
        changed = True
        while changed:
            changed = False
            for start, end in call_spans(text, function):
                args = split_args(text, start, end)
                edits = []
                for p in positions:
                    if p < len(args):
                        s, e = args[p]
                        new = rename_arg(text[s:e], names)
                        if new != text[s:e]:
                            edits.append((s, e, new))
                if edits:
                    for s, e, new in reversed(edits):
                        text = text[:s] + new + text[e:]
                    changed = True
                    break
    return text


def call_arguments(text, calls):
    """Every identifier given as (part of) an id argument of these calls."""
    found = set()
    for function, positions in calls.items():
        for start, end in call_spans(text, function):
            args = split_args(text, start, end)
            for p in positions:
                if p < len(args):
                    found.update(re.findall(r"\bk\w+", text[args[p][0]:args[p][1]]))
    return found


CONSTANT = re.compile(r"^[ \t]*(?:static )?constexpr int (k\w+) = (\d+);[^\n]*\n", re.M)


def constants(files, strings, controls):
    """{file: {constant: name}} for the id constants each file declares."""
    result = {}
    for path, text in files.items():
        used_as_string = call_arguments(text, STRING_CALLS)
        used_as_control = call_arguments(text, CONTROL_CALLS)
        if path.suffix == ".h":
            # A header's constants are judged by every file's calls.
            for other in files.values():
                used_as_string |= call_arguments(other, STRING_CALLS)
        found = {}
        for m in CONSTANT.finditer(text):
            name, number = m.group(1), int(m.group(2))
            if number in strings and (name in used_as_string or name in STRING_CONSTANTS):
                found[name] = strings[number]
            elif number in controls and (name in used_as_control or name.endswith("Id")):
                found[name] = controls[number]
        if found:
            result[path] = found
    return result


def drop_declarations(text, found):
    """Removes the declarations of the found constants, and the comment
    above a block of them that the block's going leaves standing alone."""
    lines = text.splitlines(keepends=True)
    gone = [bool((m := CONSTANT.match(l)) and m.group(1) in found) for l in lines]
    out, i = [], 0
    while i < len(lines):
        if not gone[i]:
            out.append(lines[i])
            i += 1
            continue
        j = i
        while j < len(lines) and gone[j]:
            j += 1
        # The whole block went: its heading comment goes with it.
        ends_block = j == len(lines) or not lines[j].strip() or lines[j].startswith("}")
        k = len(out)
        while k and out[k - 1].lstrip().startswith("//"):
            k -= 1
        starts_block = k == 0 or not out[k - 1].strip() or out[k - 1].rstrip().endswith("{")
        if j - i > 1 and ends_block and starts_block and k < len(out):
            del out[k:]
            if j < len(lines) and not lines[j].strip() and (not out or not out[-1].strip()):
                j += 1  # no double blank line where the block was
        else:
            # A comment that quotes the text of the one constant goes with it;
            # what comes above the quote may be about the code that follows.
            quote = next((q for q in range(k, len(out)) if out[q].lstrip().startswith('// "')), None)
            if quote is not None:
                del out[quote:]
        i = j
    return "".join(out)


def replace_constants(files, declared):
    for path, found in declared.items():
        files[path] = drop_declarations(files[path], found)
        targets = files.keys() if path.suffix == ".h" else [path]
        for target in targets:
            for name, qualified in found.items():
                files[target] = re.sub(rf"(?<![\w:]){name}\b", qualified, files[target])


def rewrite_templates(text, by_template):
    out, names = [], {}
    for line in text.splitlines(keepends=True):
        m = re.match(r"constexpr std::array k(\w+)Controls", line)
        if m:
            names = by_template.get(m.group(1), {})
        line = re.sub(r"ControlTemplate\{(\d+),",
                      lambda mm: f"ControlTemplate{{{names[int(mm.group(1))]},"
                      if int(mm.group(1)) in names else mm.group(0), line)
        out.append(line)
    return "".join(out)


def add_include(text, header, marker):
    """Adds #include "header" when the text uses marker and lacks it."""
    if marker not in text or f'#include "{header}"' in text:
        return text
    lines = text.splitlines(keepends=True)
    project = [i for i, l in enumerate(lines) if l.startswith('#include "')]
    at = project[-1] + 1 if project else next(
        (i + 1 for i, l in enumerate(lines) if l.startswith("#pragma once")), 0)
    lines.insert(at, f'#include "{header}"\n')
    return "".join(lines)  # clang-format sorts the block afterwards


def main():
    strings = string_names()
    controls, by_template = control_names()
    files = {}
    for folder in FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            rel = path.relative_to(ROOT).as_posix()
            if path.suffix in (".cpp", ".h") and rel not in SKIP:
                files[path] = path.read_text(encoding="utf-8")
    original = dict(files)

    replace_constants(files, constants(files, strings, controls))
    for path in files:
        files[path] = rewrite_calls(files[path], STRING_CALLS, strings)
        files[path] = rewrite_calls(files[path], CONTROL_CALLS, controls)
    templates = ROOT / "src/resources/templates.cpp"
    files[templates] = rewrite_templates(files[templates], by_template)

    for path in files:
        text = files[path]
        for pattern, replacement in SIGNATURES:
            text = re.sub(pattern, replacement, text)
        for kind in CONTROL_INITS:
            text = re.sub(rf"\b{kind} (\w+)\{{(\d+),",
                          lambda m: f"{kind} {m.group(1)}{{{controls.get(int(m.group(2)), m.group(2))},", text)
        files[path] = text

    for path in files:
        if files[path] != original[path]:
            text = files[path]
            text = add_include(text, "resources/controlids.h", "ctl::")
            text = add_include(text, "resources/stringtable.h", "StrId")
            # An anonymous namespace whose constants all went, and the blank
            # lines their going doubled.
            text = re.sub(r"\nnamespace \{\n\n?\}(?: // namespace)?\n", "\n", text)
            text = re.sub(r"\n{3,}", "\n\n", text)
            files[path] = text

    for path, text in files.items():
        if text != original[path]:
            path.write_text(text, encoding="utf-8")
            print(path.relative_to(ROOT))


if __name__ == "__main__":
    main()
