"""Building blocks of the campaign's missions: soldiers on patrol loops or posted, covers, props,
pickups, map points, the objectives panel, the briefing, the boundary. Every mission file builds
its group out of these; positions are local to the mission's group, whose origin is the player's
start and whose +Z is the way the player faces at the start."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import missions_scene as ms  # noqa: E402  (the mission test ground's UI pieces)
import mission_ui as mu  # noqa: E402  (the mission UI pieces shared with the test ground)
import minimap  # noqa: E402

ui, text, image, at, rect, FILL, renderer = ms.ui, ms.text, ms.image, ms.at, ms.rect, ms.FILL, ms.renderer

GOLD = [1, 0.78, 0.2, 1]
RED = [0.95, 0.15, 0.1, 1]


class Mission:
    """One mission's content, built up by its file and turned into the Level_N group."""

    def __init__(self, number, title, sky):
        self.number = number
        self.title = title
        self.root = "/Level_%d" % number
        self.sky = sky
        self.lines = []          # (name, label) of the objectives panel
        self.children = []       # content objects, in file order
        self.patrols = []
        self.soldiers = []
        self.special = {}        # name -> object switched by the special mode
        self.meter = None        # label of an escape meter, when the mission has one
        self.briefing = None
        self.marks = []          # HUD markers on the objectives' targets

    # --- paths -------------------------------------------------------------------------------
    def line_path(self, name):
        return self.root + "/MissionHud/ObjectivesPanel/Lines/" + name

    def ticks(self):
        return [self.line_path(n) + "/Tick" for n, _ in self.lines]

    def line(self, name, label):
        self.lines.append((name, label))
        return self.line_path(name)

    # --- content ----------------------------------------------------------------------------
    def add(self, obj):
        self.children.append(obj)
        return obj

    def group(self, name, objs, comment=None, **kw):
        g = {"name": name, "children": objs}
        if comment:
            g["comment"] = comment
        g.update(kw)
        return self.add(g)

    def patrol(self, name, start, points):
        """A way-point loop: the soldier starts on the group's root, walks Point1.. and loops."""
        self.patrols.append({"name": name, "position": start,
                             "children": [{"name": "Point%d" % (i + 1), "position": [p[0] - start[0], 0, p[2] - start[2]]}
                                          for i, p in enumerate(points)]})
        return self.root + "/Patrols/" + name

    def soldier(self, name, pos, points=None, facing=180, posted=False, extra=None):
        s = {"template": "Soldier", "name": name, "position": pos, "rotation": [0, facing, 0], "set": {}}
        if points:
            s["set"]["PathFollow.PathFolder"] = self.patrol("Path_" + name, pos, points)
        if posted or not points:
            s["set"].update({"PathFindingFollower.NotFollow": True, "PathFollow.Movement": False})
            s["comment"] = "Posted: stands its ground and shoots."
        if extra:
            s["set"].update(extra.pop("set", {}))
            s.update(extra)
        if not s["set"]:
            del s["set"]
        self.soldiers.append(s)
        return s

    def major(self, name, pos, line, chain, facing=180):
        """A marked major: a posted soldier whose red marker's first child ticks `line`."""
        s = self.soldier(name, pos, facing=facing, posted=True, extra={"set": {"FieldOfView.MainObjective": "MajorMarker"}})
        s["comment"] = "The major: killing him ticks his line (his marker's first child)."
        s["children"] = [{"name": "MajorMarker", "children": [
            {"name": "Marker", "components": [
                {"type": "PointCollision", "Objective_Which_Is_Completed": self.line_path(line), "MapIcon": "MapIcon",
                 "ForKillingMajor_RefofParent": self.root + "/" + chain}],
             "children": [
                 {"name": "Chevron", "position": [0, 2.45, 0], "rotation": [0, 0, 45], "scale": [0.3, 0.3, 0.06],
                  "components": [renderer("Box", RED, shader="Unlit")]},
                 {"name": "MapIcon", "children": [{"name": "Blip", "components": [
                     {"type": "MinimapMarker", "color": RED, "size": 20}]}]}]}]}]
        # His HUD marker rides on the chevron, which goes with him.
        self.mark(name + "Mark", ["Enemies/%s/MajorMarker/Marker/Chevron" % name], RED)
        return s

    def enemies(self, line, name="Enemies", comment=None):
        """The soldiers as the kill objective: EnemyCount counts the group's children."""
        if self.meter:
            # The escape line is a trigger, and trigger hooks need a moving body with a solid
            # collider on the tagged root: a kinematic body (the soldier moves by its transform)
            # and a thin capsule inside the blocker, so nothing else about the soldier changes.
            for s in self.soldiers:
                s["components"] = [{"type": "PhysicsBody", "isKinematic": True, "useGravity": False},
                                   {"type": "CapsuleCollider", "center": [0, 0.75, 0], "height": 1.5, "radius": 0.2}]
        self.add({"name": name, "comment": comment or "The kill objective: every child is one soldier to kill.",
                  "components": [{"type": "EnemyCount", "KillAllEnemies": True,
                                  "ObjectiveKillAllEnemies": self.line_path(line),
                                  "AllObjectivesCompletes": self.ticks()}],
                  "children": self.soldiers})

    def guards(self, name="Enemies"):
        """Soldiers that are no objective of their own."""
        self.add({"name": name, "comment": "Soldiers on the way; killing them is up to the player.",
                  "children": self.soldiers})

    def tanks(self, line, where):
        """Armour: enemy tanks, which only rockets destroy; TankCount counts the group's children.
        Each tank has its own HUD marker on its hull, which the rocket's hit destroys."""
        kids = [{"template": "Tank", "name": "Tank%d" % (i + 1), "position": p, "rotation": [0, r, 0]}
                for i, (p, r) in enumerate(where)]
        for i in range(len(kids)):
            self.mark("Tank%dMark" % (i + 1), ["Tanks/Tank%d/Body" % (i + 1)], RED)
        self.add({"name": "Tanks", "comment": "The tank objective: every child is one tank to destroy.",
                  "components": [{"type": "TankCount", "KillAllEnemies": True,
                                  "ObjectiveKillAllEnemies": self.line_path(line),
                                  "AllObjectivesCompletes": self.ticks()}],
                  "children": kids})

    def point(self, name, pos, line, active, comps=None, children=None):
        c = [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [2.6, 2, 2.6]},
             dict({"type": "PointCollision", "Objective_Which_Is_Completed": self.line_path(line), "MapIcon": "MapIcon"},
                  **(comps or {}))]
        # On "Ignore Raycast": the player walks into the volume, shots and the view pass through.
        o = {"name": name, "position": pos, "layer": 2, "components": c,
             "children": ms.map_marker(GOLD) + (children or [])}
        if not active:
            o["active"] = False
        return o

    def route(self, points, name="Route", leading=None, trailing=None, extra=None):
        """A map-point chain: `points` are (name, pos, line, comps, beside); each point sits in a
        group of its own with the things beside it (a bomb, hostages: the point itself is hidden
        once reached). The first point is shown at the start unless `leading` (a major's marker
        path) comes first; `trailing` (a major's marker) ends the chain after the points. A
        point reveals the next one only when the chain's object has two children or more (with
        one, its point ends the mission): `extra` are further children (scenery of the route).
        The chain's points get one HUD marker, on the next point's beam."""
        sites = []
        for i, (n, p, l, c, beside) in enumerate(points):
            sites.append({"name": n + "Site", "children": [self.point(n, p, l, leading is None and i == 0, c)] + (beside or [])})
        chain = ([leading] if leading else []) + [n + "Site/" + n for n, _, _, _, _ in points] + ([trailing] if trailing else [])
        self.add({"name": name, "comment": "The map-point chain, followed in order; reaching one reveals the next.",
                  "components": [{"type": "PointsCollection", "Points": chain}],
                  "children": sites + (extra or [])})
        # Only the next point is switched on, so one marker serves them all.
        self.mark(name + "Mark", [name + "/" + n + "Site/" + n + "/Beam" for n, _, _, _, _ in points])

    def cover(self, template, name, pos, rot=0):
        return {"template": template, "name": name, "position": pos, "rotation": [0, rot, 0]}

    def prop(self, template, name, pos, rot=0):
        return {"template": template, "name": name, "position": pos, "rotation": [0, rot, 0]}

    def pickup(self, template, name, pos):
        return {"template": template, "name": name, "position": pos}

    def border(self, z, width, share, label):
        """An escape line across the area at `z` (a broken fence marks it, with gaps to cross
        through): each soldier that crosses it fills `share`
        of the meter; a full meter fails the mission."""
        self.meter = label
        # The fence is wire: it stops bodies, not rounds or sight, so its sections share the
        # line's Ignore Raycast layer. Solid to rays, a section 2 high right in front of the
        # machine-gun nest took every round aimed at the field behind it.
        posts = [dict(self.prop("PropFence", "Fence%d" % i, [x, 0, z + 1]), layer=2)
                 for i, x in enumerate(range(-width // 2 + 2, width // 2, 8))]
        self.add({"name": "Border", "comment": "Each soldier that crosses fills the meter; a full meter fails the mission. "
                                               "On Ignore Raycast, so shots across the line are not stopped by it.",
                  "layer": 2,
                  "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, z], "size": [width, 2, 1]},
                                 {"type": "EnemyCollisionObjective",
                                  "EnemyCrossedTheBorder": self.root + "/MissionHud/EscapeMeter/Fill:Image",
                                  "DecreaseCrossedTheBorder": share}],
                  "children": [{"name": "Line", "position": [0, 0.02, z], "scale": [width, 0.02, 0.4],
                                "components": [renderer("Box", [0.9, 0.16, 0.1, 1], shader="Unlit")]}] + posts})

    def boundary(self, x0, x1, z0, z1):
        """The edge of the playable area: walls the player bumps into, with the warning."""
        self.area = (x0, x1, z0, z1)
        cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
        walls = [("North", [cx, 1.5, z1], [w, 3, 1]), ("South", [cx, 1.5, z0], [w, 3, 1]),
                 ("East", [x1, 1.5, cz], [1, 3, d]), ("West", [x0, 1.5, cz], [1, 3, d])]
        self.add({"name": "AreaEdge", "comment": "The edge of the playable area: touching it warns the player.",
                  "children": [{"name": n, "tag": "BoundaryCollider", "position": p, "scale": s,
                                "components": [{"type": "BoxCollider"},
                                               renderer("Box", [0.75, 0.7, 0.6, 0.18], shader="Transparent")]}
                               for n, p, s in walls]})

    def mark(self, name, paths, color=GOLD):
        """A HUD marker on an objective's targets (mission-relative paths): a ring over the one
        on screen, an arrow at the edge toward one off it. The marker follows the last of them
        still switched on, so a chain's points, each shown only while it is the next one, share
        one; a target that goes (a reached point, a destroyed tank, a dead major's chevron) takes
        its mark with it."""
        tint = {"OnScreen:Image.color": color[:3] + [0.9], "OffScreen:Image.color": color[:3] + [0.9]}
        self.marks.append({"template": "TargetIndicator", "name": name,
                           "set": dict({"Indicator.objects": [self.root + "/" + p for p in paths]}, **tint)})

    def indicators(self):
        return {"name": "Indicators", "comment": "Markers on the current objective's targets; hidden with the HUD.",
                "children": self.marks}

    def brief(self, heading, lines, shots):
        """The opening briefing: one camera shot list per line, (position, euler) local to the mission."""
        self.briefing = (heading, lines, shots)

    # --- assembly ---------------------------------------------------------------------------
    def hud(self):
        n = len(self.lines)
        panel = ui("ObjectivesPanel", [at([0, 1], minimap.panel_at(self), [440, 60 + 44 * n], [0, 1]), image([0.05, 0.07, 0.05, 0.72])], [
            ui("Title", [at([0, 1], [16, -8], [400, 36], [0, 1]), text("OBJECTIVES", 22, (0.95, 0.82, 0.42, 1))]),
            ui("Lines", [FILL], [mu.objective_line(i, nm, lb) for i, (nm, lb) in enumerate(self.lines)]),
        ], comment="Shown at the start and for 2 s after each tick; each line's first child is its tick.")
        kids = [panel]
        minimap.add(self, kids)
        if self.meter:
            kids.append(ui("EscapeMeter", [at([0.5, 1], [0, -28], [320, 56], [0.5, 1])], [
                ui("Label", [at([0.5, 1], [0, 0], [320, 24], [0.5, 1]), text(self.meter, 18, (1, 0.82, 0.7, 1), align=4)]),
                ui("Back", [at([0.5, 0], [0, 0], [320, 22], [0.5, 0]), image([0.06, 0.06, 0.06, 0.8])]),
                ui("Fill", [at([0.5, 0], [0, 3], [312, 16], [0.5, 0]),
                            image([0.92, 0.22, 0.16, 1], fillMethod=1, fillAmount=0, fillOrigin=0)]),
            ], comment="Full fails the mission."))
        return {"name": "MissionHud", "layer": "UI", "comment": "This mission's objectives over the HUD.",
                "components": [FILL, {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1,
                                      "sortOrder": 20}],
                "children": kids}

    def briefing_group(self):
        heading, lines, shots = self.briefing
        hide = ["/PlayerGroup/Hud", self.root + "/MissionHud"] + ([self.root + "/Indicators"] if self.marks else [])
        shot_group = {"name": "Shots", "components": [{"type": "CameraPositioningAccordingToDialogue",
                                                        "DialoguePositions": ["Line%d" % i for i in range(len(shots))],
                                                        "CameraObj": "../BriefingCamera"}],
                      "children": [{"name": "Line%d" % i, "children": [{"name": "Shot%d" % j, "position": p, "rotation": r}
                                                                       for j, (p, r) in enumerate(line)]}
                                   for i, line in enumerate(shots)]}
        clip = lambda name: {"type": "ClipPlayer", "clip": name, "playAutomatically": False}
        panel = ui("BriefingPanel", [at([0.5, 0], [0, 24], [1180, 220], [0.5, 0]), image([0.05, 0.07, 0.05, 0.88]),
                                     {"type": "TypeWriterEffect", "delay": 0.03},
                                     {"type": "AudioSource", "enabled": False, "clip": "typing", "loop": True, "volume": 0.4,
                                      "spatialBlend": 0},
                                     {"type": "DialogueHandling", "ImageObj": "Portrait", "NextButtonObj": "Next",
                                      "HeadingObj": "Heading", "TextObj": "Text", "CameraObjPos": self.root + "/Briefing/Shots",
                                      "Text": lines, "OkTexture": "ui/missions/ok.png",
                                      "ObjectWhichYouWantToDisable": hide}], [
            ui("Portrait", [at([0, 0.5], [40, 0], [190, 190], [0, 0.5]), image([1, 1, 1, 1], "ui/missions/portrait.png"),
                            clip("ImageOn")]),
            ui("Heading", [at([0, 1], [256, -16], [760, 40], [0, 1]), text(heading, 24, (0.95, 0.82, 0.42, 1)), clip("HeadingOn")]),
            ui("Text", [rect([0, 0], [1, 1], [0, 1], [256, -62], [-480, -78]), text("", 25, align=0)]),
            ui("Next", [at([1, 0], [-24, 24], [160, 64], [1, 0]),
                        {"type": "Image", "color": [1, 1, 1, 1], "sprite": "ui/missions/next.png"},
                        {"type": "Button", "onClick": [{"target": "..", "component": "DialogueHandling", "operation": "NextButton"}]},
                        clip("NextOn")]),
        ])
        return {"name": "Briefing", "comment": "The opening briefing: typed lines over a camera cutting between shots of the area.",
                "children": [
                    {"name": "BriefingCamera", "position": shots[0][0][0], "rotation": shots[0][0][1],
                     "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.1, "farClipPlane": 300, "depth": 5}]},
                    shot_group,
                    {"name": "BriefingCanvas", "layer": "UI",
                     "components": [FILL, {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1,
                                           "sortOrder": 30}],
                     "children": [panel]}]}

    def build(self, position, comment):
        kids = [self.sky]
        if self.patrols:
            kids.append({"name": "Patrols", "comment": "Way-point loops: each soldier starts on its group's root.",
                         "children": self.patrols})
        kids += self.children + [self.hud()] + ([self.indicators()] if self.marks else [])
        if self.briefing:
            kids.append(self.briefing_group())
        return {"name": "Level_%d" % self.number, "active": False, "position": position, "comment": comment,
                "children": kids}
