#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes the text tables of the bundled Vallorn data set into gamedata/.

The tables are kept here as readable Python data and written as CP1252 with
CR LF line ends, the form both programs expect. Run it after changing a table:

    python3 tools/dataset/write_tables.py [gamedata-folder]

The levels are written by the C++ level generator (tools/levelgen), the
pictures by the art generator (tools/artgen).
"""
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def colour_ref(r, g, b):
    """A Windows colour reference 0x00BBGGRR as its decimal text."""
    return str(b * 65536 + g * 256 + r)


def write(base, relative, lines):
    path = os.path.join(base, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = "".join(line + "\r\n" for line in lines).encode("cp1252")
    with open(path, "wb") as f:
        f.write(data)


# --- terrain -----------------------------------------------------------------
# code, name, walking speed, land, water, air. Codes sharing the first letter
# with "1".."4" as second character are variants of one terrain (random spray).
TERRAINS = [
    ("ll", "Grasland", 7, 1, 0, 1),
    ("g1", "Wiese", 7, 1, 0, 1),
    ("g2", "Wiese mit Blumen", 7, 1, 0, 1),
    ("g3", "Wiese mit Büschen", 7, 1, 0, 1),
    ("w1", "Laubwald", 4, 1, 0, 1),
    ("w2", "Nadelwald", 4, 1, 0, 1),
    ("w3", "Mischwald", 4, 1, 0, 1),
    ("h1", "Hügel", 5, 1, 0, 1),
    ("h2", "Felsige Hügel", 5, 1, 0, 1),
    ("b1", "Gebirge", 1, 0, 0, 1),
    ("b2", "Hochgebirge", 1, 0, 0, 1),
    ("d1", "Wüste", 5, 1, 0, 1),
    ("d2", "Wüste mit Dünen", 5, 1, 0, 1),
    ("s1", "Sumpf", 2, 1, 0, 1),
    ("s2", "Moor", 2, 1, 0, 1),
    ("n1", "Schnee", 4, 1, 0, 1),
    ("n2", "Verschneiter Wald", 3, 1, 0, 1),
    ("f1", "Flaches Wasser", 6, 0, 1, 1),
    ("f2", "Flaches Wasser mit Riff", 6, 0, 1, 1),
    ("t1", "Tiefes Wasser", 7, 0, 1, 1),
    ("t2", "Offenes Meer", 7, 0, 1, 1),
]


def landscape_config():
    lines = []
    for code, name, speed, land, water, air in TERRAINS:
        lines += ["[" + code + "]", str(speed), str(land), str(water), str(air), name]
    return lines


def landscape_index():
    return [code + " " + name for code, name, *_ in TERRAINS]


# --- units -------------------------------------------------------------------
# number, picture, name, class, description, hp, attack, defence, speed,
# requirements, gold, mana
UNITS = [
    ("001", "miliz.bmp", "Miliz", 1,
     "Bewaffnete Bauern: billig, schnell aufgestellt und nur für den Notfall gedacht.",
     8, 3, 3, 18, ("000", "000", "000"), 6, 0),
    ("002", "speer.bmp", "Speerträger", 1,
     "Lange Speere halten jeden Reiter auf Abstand. Schwach gegen Bogenschützen.",
     10, 4, 6, 18, ("002", "000", "000"), 10, 0),
    ("003", "bogen.bmp", "Bogenschütze", 1,
     "Trifft Fußvolk und Greifen aus der Ferne, ist aber im Nahkampf verletzlich.",
     8, 6, 3, 18, ("003", "000", "000"), 12, 0),
    ("004", "schwert.bmp", "Schwertkämpfer", 1,
     "Gut gerüstetes Fußvolk, der Kern jedes Heeres. Braucht eine Kaserne.",
     12, 7, 5, 16, ("004", "103", "000"), 18, 0),
    ("005", "reiter.bmp", "Reiter", 1,
     "Leichte Reiterei: schnell, ideal gegen Bogenschützen und Katapulte.",
     12, 6, 4, 30, ("005", "104", "000"), 25, 0),
    ("006", "ritter.bmp", "Ritter", 1,
     "Schwer gepanzerte Reiter. Teuer, aber im Angriff kaum aufzuhalten.",
     18, 10, 8, 26, ("009", "104", "103"), 45, 5),
    ("007", "katapult.bmp", "Katapult", 1,
     "Schleudert Felsbrocken. Vernichtend im Angriff, wehrlos in der Verteidigung.",
     15, 16, 2, 12, ("008", "108", "000"), 60, 0),
    ("008", "magier.bmp", "Magier", 1,
     "Zauberer mit Feuerbällen. Durchschlägt jede Rüstung, hält aber wenig aus.",
     8, 14, 4, 18, ("010", "107", "000"), 20, 25),
    ("009", "greif.bmp", "Greifenreiter", 3,
     "Fliegt über Gebirge und Meer. Schrecken der Katapulte und Magier.",
     14, 8, 5, 36, ("012", "113", "000"), 40, 20),
    ("010", "drache.bmp", "Drache", 3,
     "Das mächtigste Wesen des Landes. Nur wenige Herrscher können es bändigen.",
     40, 22, 14, 40, ("013", "114", "000"), 120, 80),
    ("011", "galeere.bmp", "Galeere", 2,
     "Ruderschiff für Küste und offene See. Braucht einen Hafen.",
     16, 5, 5, 30, ("014", "109", "000"), 30, 0),
    ("012", "kriegsschiff.bmp", "Kriegsschiff", 2,
     "Dreimaster mit Rammsporn. Beherrscht die Meere.",
     30, 12, 10, 34, ("015", "109", "105"), 70, 10),
]


def figures_config():
    lines = []
    for (num, pic, name, cls, desc, hp, att, dfn, spd, req, gold, mana) in UNITS:
        stats = "%03d %03d %03d %03d" % (hp, att, dfn, spd)
        lines += ["[" + num + "]", pic, name, str(cls), desc, stats,
                  "".join(r + ";" for r in req), str(gold), str(mana), "-"]
    return lines


# attacker, defender, attack bonus %, defence bonus %: spears stop riders,
# riders run down archers and catapults, archers shoot foot and griffins,
# griffins and dragons hunt catapults and mages, mages burn knights.
ADVANTAGES = [
    ("002", "005", 50, 0), ("002", "006", 50, 0),
    ("005", "002", 0, 50), ("006", "002", 0, 40),
    ("005", "003", 50, 0), ("005", "007", 60, 0), ("006", "007", 50, 0),
    ("003", "001", 30, 0), ("003", "002", 30, 0), ("003", "009", 50, 0),
    ("009", "003", 0, 30),
    ("004", "002", 30, 0), ("004", "001", 30, 0),
    ("009", "007", 60, 0), ("009", "008", 40, 0), ("010", "007", 50, 0),
    ("008", "006", 40, 0), ("008", "004", 20, 0),
    ("007", "004", 30, 0), ("007", "002", 30, 0),
    ("012", "011", 30, 0), ("011", "012", 0, -20),
]


def army_advantages():
    lines = []
    for att, dfn, a, d in ADVANTAGES:
        lines += ["[" + att + "-" + dfn + "]", str(a), str(d)]
    return lines


# size in hexes, hexes that may lie on water; "[5]" is the extra hex of a
# three-hex building for the editor's level test.
OBJECTS = [("1", 1, 0), ("2", 1, 0), ("3", 1, 0), ("4", 3, 1), ("5", 1, 1)]


def objects_config():
    lines = []
    for kind, size, water in OBJECTS:
        lines += ["[" + kind + "]", str(size), str(water)]
    return lines


# --- economy -----------------------------------------------------------------
TECHNOLOGIES = [
    ("001", "Ackerbau", 20, (), ["Felder und Vorratshaltung ernähren mehr Menschen.",
                                 "Erlaubt den Kornspeicher."]),
    ("002", "Bronzeguss", 30, (), ["Waffen aus Bronze. Erlaubt Speerträger und die Schmiede."]),
    ("003", "Bogenbau", 30, (), ["Eibenholz und Sehne: erlaubt Bogenschützen."]),
    ("004", "Eisenverarbeitung", 60, ("002",),
     ["Härtere Klingen und Rüstungen.", "Erlaubt Schwertkämpfer (mit Kaserne)."]),
    ("005", "Pferdezucht", 50, ("001",),
     ["Kräftige Pferde für Krieg und Handel.", "Erlaubt Stallungen und Reiter."]),
    ("006", "Schrift", 40, (), ["Wissen wird aufgeschrieben. Erlaubt die Bibliothek."]),
    ("007", "Mathematik", 70, ("006",), ["Zahlen und Geometrie, Grundlage aller Baukunst."]),
    ("008", "Mechanik", 100, ("007", "004"),
     ["Hebel, Winden und Gegengewichte.", "Erlaubt die Werkstatt und Katapulte."]),
    ("009", "Rittertum", 120, ("004", "005"),
     ["Schwere Rüstung und Lanze zu Pferd.", "Erlaubt Ritter."]),
    ("010", "Magie", 80, ("006",),
     ["Die alten Formeln der Manaquellen.", "Erlaubt den Magierturm und Magier."]),
    ("011", "Alchemie", 120, ("010", "007"),
     ["Verwandlung der Stoffe. Erlaubt die Akademie."]),
    ("012", "Greifenzucht", 150, ("005", "010"),
     ["Greifen werden von klein auf gezähmt.", "Erlaubt den Greifenhorst und Greifenreiter."]),
    ("013", "Drachenbändigung", 300, ("012", "011"),
     ["Das Geheimnis, einen Drachen zu lenken.", "Erlaubt den Drachenhort und Drachen."]),
    ("014", "Schiffbau", 50, ("002",), ["Kiel und Planken. Erlaubt den Hafen und Galeeren."]),
    ("015", "Navigation", 110, ("014", "007"),
     ["Sterne und Kompass weisen den Weg über das offene Meer.", "Erlaubt Kriegsschiffe."]),
    ("016", "Baukunst", 60, ("007",), ["Stein auf Stein. Erlaubt die Stadtmauer."]),
    ("017", "Handel", 50, ("006",), ["Münzen und Verträge. Erlaubt das Handelshaus."]),
    ("018", "Astronomie", 160, ("015", "011"),
     ["Die Ordnung der Gestirne.", "Bringt Ruhm, aber keinen unmittelbaren Nutzen."]),
]


def tecno():
    lines = []
    for num, name, cost, pre, _ in TECHNOLOGIES:
        pre = list(pre) + ["000"] * (3 - len(pre))
        lines += [num, name, str(cost)] + pre + ["-"]
    return lines


def technodc():
    lines = []
    for num, _, _, _, desc in TECHNOLOGIES:
        lines += ["#" + num] + desc + ["##"]
    return lines


# number, name, description, village, requirements, gold, mana, min population,
# gold %, mana %, one-time population %, research %, movement %, defence
EXTENSIONS = [
    ("101", "Marktplatz", "Händler bringen Geld in den Ort.", 1, (), 80, 0, 100, 20, 0, 5, 0, 0, 0),
    ("102", "Kornspeicher", "Vorräte für schlechte Jahre lassen den Ort wachsen.", 1, ("001",),
     60, 0, 100, 0, 0, 25, 0, 0, 0),
    ("103", "Kaserne", "Ausbildung für Schwertkämpfer und Ritter.", 1, (), 100, 0, 150, 0, 0, 0, 0, 0, 10),
    ("104", "Stallungen", "Pferde für Reiter und Ritter.", 1, ("005",), 120, 0, 200, 0, 0, 0, 0, 10, 0),
    ("105", "Schmiede", "Werkzeug und Waffen, gebraucht für Kriegsschiffe.", 1, ("002",),
     100, 0, 150, 5, 0, 0, 0, 0, 5),
    ("106", "Bibliothek", "Gelehrte sammeln das Wissen der Welt.", 1, ("006",),
     120, 20, 150, 0, 0, 0, 40, 0, 0),
    ("107", "Magierturm", "Hier werden Magier ausgebildet; zieht Mana an.", 0, ("010",),
     150, 60, 400, 0, 40, 0, 10, 0, 10),
    ("108", "Werkstatt", "Baut Katapulte.", 0, ("008",), 160, 0, 400, 0, 0, 0, 10, 0, 0),
    ("109", "Hafen", "Liegeplätze für Galeeren und Kriegsschiffe.", 1, ("014",),
     140, 0, 150, 10, 0, 5, 0, 0, 0),
    ("110", "Stadtmauer", "Dicke Mauern schützen die Stadt.", 0, ("016",), 200, 0, 400, 0, 0, 0, 0, 0, 50),
    ("111", "Tempel", "Gebete stärken die Verbindung zum Mana.", 1, (), 90, 30, 120, 0, 25, 5, 0, 0, 0),
    ("112", "Akademie", "Die klügsten Köpfe des Reiches forschen hier.", 0, ("106", "011"),
     250, 80, 600, 0, 0, 0, 60, 0, 0),
    ("113", "Greifenhorst", "Nistplätze für gezähmte Greifen.", 0, ("012",), 200, 50, 500, 0, 0, 0, 0, 0, 0),
    ("114", "Drachenhort", "Ein Hort voller Gold lockt Drachen an.", 0, ("013", "113"),
     400, 200, 800, 0, 0, 0, 0, 0, 0),
    ("115", "Handelshaus", "Fernhandel über Land und Meer.", 0, ("017", "101"),
     180, 0, 500, 30, 0, 10, 0, 0, 0),
]


def citytec():
    lines = []
    for (num, name, desc, village, req, gold, mana, minpop, gp, mp, pop, rp, mv, dfn) in EXTENSIONS:
        req = list(req) + ["000"] * (3 - len(req))
        lines += ["[" + num + "]", name, desc, str(village), "".join(r + ";" for r in req),
                  str(gold), str(mana), str(minpop), str(gp), str(mp), str(pop), str(rp), str(mv), str(dfn)]
    return lines


def uniconf():
    return [
        "0030", "0030",
        "goldmine.bmp", "manaquelle.bmp", "dorf.bmp", "stadt.bmp",
        "Gold", "Mana",
        "Vallorn Grundspiel",
        "100", "100",          # experience divisors (attack, defence)
        "50",                  # extra movement for troops that rested
        "erfüllt", "nicht erfüllt",
        "40", "80", "50",      # inhabitants per gold, mana, research point
        "20",                  # inhabitants per trainable unit
        "00000500", "00000200", "00000020", "00000010", "00020",
    ]


def objsettings():
    return [
        "[1]", "Goldmine", "gebaeude-goldmine.bmp", "15", "0",
        "[2]", "Manaquelle", "gebaeude-manaquelle.bmp", "0", "10",
        "[3]", "Dorf", "gebaeude-dorf.bmp", "0", "0",
        "[4]", "Stadt", "gebaeude-stadt.bmp", "0", "0",
    ]


def mengen():
    # threshold k, then the word for armies from threshold k-1 up to below it
    pairs = [(1, "keine"), (2, "ein einzelner"), (5, "eine Handvoll"), (10, "ein Trupp"),
             (20, "eine Kompanie"), (50, "ein Heer"), (100, "eine große Armee"),
             (250, "ein gewaltiges Heer"), (1000, "eine Legion"), (10000, "unzählige")]
    lines = []
    for threshold, word in pairs:
        lines += [str(threshold), word]
    return lines


def modinfo():
    return [
        "Vallorn Grundspiel",
        "",
        "Der mitgelieferte Datensatz von Vallorn: eine kleine Welt mit",
        "21 Geländearten, 12 Truppentypen zu Land, zu Wasser und in der Luft,",
        "18 Technologien, 15 Stadterweiterungen und drei Karten:",
        "  Duell - zwei Fürsten im Tal (2 Spieler)",
        "  Inselreich - vier Inseln im Meer (4 Spieler)",
        "  Großes Land - ein Kontinent für bis zu neun Spieler",
        "",
        "Alle Bilder zeichnet das Programm vallorn-artgen, alle Tabellen sind",
        "Textdateien. Wie man eigene Inhalte hinzufügt, beschreibt docs/MODDING.md.",
    ]


# medata.dat: line index -> file name (or colour)
MENU = {
    0: "hintergrund.bmp", 1: "ok.bmp",
    10: "kampagne.bmp", 11: "einzelspiel.bmp", 12: "optionen.bmp", 13: "info.bmp", 14: "beenden.bmp",
    20: "schliessen.bmp", 21: "speichern.bmp",
    30: "zurueck.bmp", 31: "spielstarten.bmp",
    40: "zurueck.bmp", 41: "schritt-wartet.bmp", 42: "schritt-laeuft.bmp", 43: "schritt-fertig.bmp",
    50: "spielmenue.bmp", 51: "zugbeenden.bmp", 52: "stadt.bmp", 53: "truppe.bmp",
    54: "diplomatie.bmp", 55: "handel.bmp", 56: "forschung.bmp", 57: "auftrag.bmp",
    59: "keine-einheit.bmp",
    60: "gm-speichern.bmp", 61: "gm-zurueck.bmp", 62: "gm-optionen.bmp", 63: "gm-hauptmenue.bmp",
    64: "gm-beenden.bmp",
    70: "ok.bmp", 71: "gold-geben.bmp", 72: "mana-geben.bmp",
    80: "ok.bmp", 81: "statistik.bmp", 82: "ok.bmp",
    90: colour_ref(52, 38, 26), 91: colour_ref(36, 28, 20),
    100: "ok.bmp", 101: "erforschen.bmp",
    110: "ok.bmp",
    120: "truppen-ausbilden.bmp", 121: "stadt-ausbauen.bmp", 122: "ok.bmp",
    123: "ausbilden.bmp", 124: "ok.bmp",
    125: "bauen.bmp", 126: "ok.bmp",
    130: "ok.bmp", 131: "bewegen-teilen.bmp", 133: "aufloesen.bmp",
}


def medata():
    return [MENU.get(i, "") for i in range(134)]


def options():
    # line 0 is kept as it is; lines 1..13 are the check boxes of the options panel
    return ["Vallorn Optionen",
            "0",  # load pre-rendered map
            "0",  # save pre-rendered map
            "0",  # sound
            "1",  # middle mouse button scrolls
            "1",  # close after saving
            "0",  # suppress autosave
            "0",  # "Bewegte Einheiten" stays off: with it on, a step would not redraw the map
            "1",  # dialogs can be dragged
            "1",  # troop options when there is no building
            "1",  # redraw after the round
            "0",  # show every computer move
            "1",  # optimise figure order at round end
            "1"]  # better path finding


def main():
    base = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "gamedata")
    write(base, "data/modinfo.dat", modinfo())
    write(base, "data/uniconf.dat", uniconf())
    write(base, "data/tecno.dat", tecno())
    write(base, "data/technodc.dat", technodc())
    write(base, "data/citytec.dat", citytec())
    write(base, "data/objsettings.dat", objsettings())
    write(base, "data/mengen.dat", mengen())
    write(base, "menue/medata.dat", medata())
    write(base, "figures/config.dat", figures_config())
    write(base, "figures/config-objects.dat", objects_config())
    write(base, "figures/army-advantages.dat", army_advantages())
    write(base, "landscape/config.dat", landscape_config())
    write(base, "landscape/index.idx", landscape_index())
    write(base, "options.dat", options())


if __name__ == "__main__":
    main()
