#!/usr/bin/env python3
"""Writes content/server/title.json: the embedded backend's title (versions, and the starting
state a new player receives with the initial data: catalog, formations, balancing, gachas,
leagues, tours, store, announcements, global configuration, and what each drop table gives). Run from the repository root; the
output is committed, nothing runs this at build time."""
import copy
import json
import random

rng = random.Random(20240101)
base = json.load(open("tests/fixtures/records/initial_data.json"))["GetInitialDataResponse"]
reply = copy.deepcopy(base)
reply.pop("serverTime", None)
# A new player opens a welcome pack on the first start ("ConsumeRewardsOnInventory").
reply["inventory"]["dropTables"] = [
    {"itemInstanceId": "DROP0000", "itemType": "DropTable", "itemId": "welcome_pack"}]

first = ["Luis", "Marco", "Tomas", "Iker", "Pablo", "Diego", "Hugo", "Nico", "Alex", "Ruben",
         "Sergio", "Javi", "Dani", "Raul", "Adri", "Mario", "Oscar", "Ivan", "Leo", "Pau"]
last = ["Arenas", "Blanco", "Cortes", "Duran", "Esteban", "Ferrer", "Gil", "Herrera", "Ibarra",
        "Jimenez", "Lozano", "Molina", "Navarro", "Ortega", "Prieto", "Quintana", "Rivas", "Soler",
        "Toledo", "Vidal"]
units = list(reply["catalog"]["units"])
template = units[0]
next_id = 2000
# 240 more cards: every position (type 0..3), seasons 2024..2026, twelve clubs.
for i in range(240):
    card = copy.deepcopy(template)
    card["itemId"] = str(next_id + i)
    data = card["customData"]
    data["photoID"] = "ph_" + card["itemId"]
    data["name"] = first[i % len(first)]
    data["surname"] = last[(i * 7) % len(last)]
    data["alias"] = data["name"][0] + " " + data["surname"]
    data["year"] = str(2024 + i % 3)
    data["club"] = 1 + i % 12
    data["nationality"] = 1 + i % 9
    data["type"] = i % 4
    atk, dfn, pas = rng.randint(30, 50), rng.randint(30, 50), rng.randint(30, 50)
    for prefix, mod in (("B", 1.0), ("S", 1.3), ("G", 1.65)):
        data[prefix + "ATK"] = round(atk * mod, 2)
        data[prefix + "DEF"] = round(dfn * mod, 2)
        data[prefix + "PASS"] = round(pas * mod, 2)
    data["appeal"] = 1 + i % 5
    units.append(card)
reply["catalog"]["units"] = units

# Every synergy condition asks for a card of some metal (1 bronze, 2 silver, 3 gold) and a star
# count at a usable slot of its formation.
for formation in reply["catalog"]["formations"]:
    data = formation["customData"]
    slots = [i for i, c in enumerate(data["positions"]) if c == "1"]
    for k, synergy in enumerate(data["synergies"]):
        condition = json.loads(synergy["condition"]["balancingData"])
        position = condition.get("position", slots[0])
        synergy["condition"]["balancingData"] = json.dumps({
            "position": position if position in slots else slots[(len(slots) // 2 + k) % len(slots)],
            "metal": min(3, max(1, condition.get("metal", condition.get("frame", 1)))),
            "stars": min(5, max(1, condition.get("stars", 1)))}, separators=(",", ":"))
        # The card at that slot adds its attack to the attack area (stat ATTACK 0, area ATTACK 2).
        modifier = synergy["modifier"]
        if modifier["type"] == 1 and "positionFrom" not in json.loads(modifier["balancingData"]):
            source = json.loads(synergy["condition"]["balancingData"])["position"]
            modifier["balancingData"] = json.dumps(
                {"positionFrom": source, "stats": [0], "areasTo": [2]}, separators=(",", ":"))

# An owned card's level lies in 1..10 x its stars.
for unit in reply["inventory"]["units"]:
    data = unit["customData"]
    data["level"] = 1 + (data["level"] - 1) % (10 * data["star"])

# A new player is not initialised yet: the first start names the player and then calls
# "InitializePlayer", which sets the flag.
reply["playerInitialized"]["isInitialized"] = False

title = json.load(open("content/server/title.json"))
title["initialData"] = reply
# What each drop table gives: currency grants.
title["dropTables"] = {"welcome_pack": [{"Id": "CR", "Amount": 500}, {"Id": "HC", "Amount": 25}]}
json.dump(title, open("content/server/title.json", "w"), indent=1)
print(len(units), "catalog cards written")
