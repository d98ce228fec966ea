"""The minimap of each mission: the Minimap template on the mission's HUD, centred on the player
and turned with the camera, its range fitted to the mission's area, and the objectives' blips
drawn as what they are (a diamond for a map point or the extraction, a star for a marked
officer), in the objectives' amber. Soldiers and tanks carry their markers in their templates."""

GOLD = [1, 0.78, 0.2, 1]
# The map takes the HUD's top-left corner (the Minimap template: 160 units from x = 24).
RIGHT_OF_MAP = 24 + 160 + 16
POINT = {"icon": "objective", "color": GOLD, "size": 16, "offScreenSize": 14}
OFFICER = {"icon": "star", "color": GOLD, "size": 22, "offScreenSize": 16}


def map_range(area):
    """Most of the area's depth, 45 to 80 m: the fight ahead is on the map from the start, and
    an objective out of range is pinned to the rim."""
    if not area:
        return 50
    x0, x1, z0, z1 = area
    return round(min(80, max(45, 0.85 * max(x1 - x0, z1 - z0))))


def panel_at(mission):
    """Where the objectives panel goes (its top-left, from the canvas' top-left): right of the
    map, and below the escape meter (top centre, 84 units deep) when the mission has one, since
    the panel's right end reaches under it."""
    return [RIGHT_OF_MAP, -96 if mission.meter else -64]


def hud(mission):
    area = getattr(mission, "area", None)
    return {"template": "Minimap", "name": "Minimap",
            "set": {"MinimapView.target": "/PlayerGroup/Player",
                    "MinimapView.heading": "/PlayerGroup/Camera Rig",
                    "MinimapView.range": map_range(area)}}


def _restyle(obj, officer=False):
    """The kit's objective markers are the MinimapMarker of a "Blip" object (a map point's
    MapIcon, or the one inside a major's "MajorMarker"); they get the map's objective look."""
    officer = officer or obj.get("name") == "MajorMarker"
    if obj.get("name") == "Blip":
        for c in obj.get("components", []):
            if c.get("type") == "MinimapMarker":
                c.update(OFFICER if officer else POINT)
    for child in obj.get("children", []):
        _restyle(child, officer)


def add(mission, hud_kids):
    """Restyles the objectives' blips among the mission's objects and puts the map on its HUD
    (`hud_kids`: the children of the mission's MissionHud)."""
    for k in mission.children:
        _restyle(k)
    hud_kids.append(hud(mission))
