"""Hazards and world objects: the robots, turrets, shots, drone, cans, beams, boxes, item sets,
the runner's course pieces, and the test park "HazardTest" that holds one of each.

Every template is built from a few primitive shapes so that a player tells it at a glance: the
robots are dark round shells with a glowing eye, turrets stand on a base with a barrel, shots
glow, the drone has four rotors, cans are red tins with a silver lid.
"""

import park
import parks23
from tvmath import r

# Templates a hazard makes or a layout places, by name.
ROBOT_RADIUS = 0.9
# The mesh's surface stands about one cell height over the floor it was built on.
ROBOT_AGENT = {"type": "NavMeshAgent", "speed": 7.0, "acceleration": 14.0, "angularSpeed": 360.0,
               "stoppingDistance": 0.3, "baseOffset": ROBOT_RADIUS - 0.2,
               "radius": ROBOT_RADIUS}
DRONE_SENSE = 14.0  # how near a turret must be for the drone to lock on (Near)


def mat(color, emission=None, unlit=False):
    m = {"color": color}
    if emission:
        m["emission"] = emission
    if unlit:
        m["unlit"] = True
    return m


def look(name, mesh, color, position=(0, 0, 0), rotation=None, emission=None, children=None,
         components=None, unlit=False):
    o = {"name": name, "position": r(position)}
    if rotation:
        o["rotation"] = r(rotation)
    o["components"] = [{"type": "MeshRenderer", "mesh": mesh,
                        "material": mat(color, emission, unlit)}] + (components or [])
    if children:
        o["children"] = children
    return o


def box(size):
    return {"shape": "box", "size": r(size)}


def sphere(radius):
    return {"shape": "sphere", "radius": radius}


def cylinder(radius, height):
    return {"shape": "cylinder", "radius": radius, "height": height}


def trail(color):
    return {"type": "ParticleSystem", "looping": True, "emissionRate": 40, "lifetime": 0.35,
            "speed": 0.3, "size": 0.35, "endSize": 0.05, "color": color, "spread": 180}


def kinematic():
    return {"type": "Rigidbody", "isKinematic": True, "useGravity": False}


# ---- Robots ---------------------------------------------------------------------------------

def robot_animator():
    """Idle until the robot wakes, then its shell rolls; a catch (or the run's end) has it
    bounce on the spot with its antenna spinning."""
    roll = [{"t": i * 0.25, "rotation": [i * 90, 0, 0]} for i in range(5)]
    bounce = [{"t": 0, "position": [0, 0, 0]}, {"t": 0.2, "position": [0, 0.6, 0]},
              {"t": 0.4, "position": [0, 0, 0]}]
    spin = [{"t": i * 0.1, "rotation": [0, i * 90, 0]} for i in range(5)]
    return {
        "parameters": [{"name": "Roll_Anim", "type": "bool", "default": False},
                       {"name": "Fin_Anim", "type": "bool", "default": False}],
        "clips": [
            {"name": "Idle", "length": 1, "loop": True,
             "bones": {"Shell": [{"t": 0, "rotation": [0, 0, 0]}]}},
            {"name": "Roll", "length": 1, "loop": True, "bones": {"Shell": roll}},
            {"name": "Fin", "length": 0.4, "loop": True,
             "bones": {"Shell": bounce, "Antenna": spin}},
        ],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Roll"}, {"name": "Fin"}],
        "transitions": [
            {"from": "Idle", "to": "Roll", "conditions": [{"param": "Roll_Anim"}],
             "duration": 0.2},
            {"from": "Any", "to": "Fin", "conditions": [{"param": "Fin_Anim"}], "duration": 0.1},
        ],
    }


def robot_model(look_component, shell, glow):
    """The rolling robot's body: a round shell rolling under a face band with one eye and an
    antenna."""
    rad = ROBOT_RADIUS
    return {"name": "RobotBody", "components": [
        {"type": "Animator", "controller": "Robot"}, look_component], "children": [
        look("Shell", sphere(rad), shell, children=[
            look("Band", cylinder(rad * 1.02, 0.25), "#30343a", rotation=(0, 0, 90)),
            # Rings and studs across the rolling axis, so the roll shows.
            look("Stripe", cylinder(rad * 1.03, 0.12), glow, rotation=(90, 0, 0),
                 emission=glow),
            look("StudTop", sphere(0.14), "#c8ccd2", position=(0, rad, 0)),
            look("StudBottom", sphere(0.14), "#c8ccd2", position=(0, -rad, 0))]),
        look("Visor", box((rad * 1.2, 0.38, 0.3)), "#1b1d22", position=(0, 0.25, rad * 0.8)),
        look("Eye", sphere(0.16), glow, position=(0, 0.27, rad * 0.95), emission=glow,
             unlit=True),
        {"name": "Antenna", "position": [0, rad, 0], "children": [
            look("AntennaStem", cylinder(0.04, 0.6), "#9aa0a8", position=(0, 0.3, 0)),
            look("AntennaTip", sphere(0.12), glow, position=(0, 0.65, 0), emission=glow,
                 unlit=True)]}]}


def robot(chase, look_component, shell, glow):
    return {"name": "RobotSphere", "tag": "Robot", "components": [
        dict(ROBOT_AGENT), {"type": chase},
        # The catch reaches a little past the shell and below it: the mesh's surface may stand
        # a few tenths over the floor the rider rolls on.
        {"type": "SphereCollider", "isTrigger": True, "radius": ROBOT_RADIUS + 0.4,
         "center": [0, -0.3, 0]}],
        "children": [robot_model({"type": look_component}, shell, glow)]}


# ---- Turrets and shots ----------------------------------------------------------------------

TURRET_HEAD = 1.4  # a turret is placed by its head, which shots home on


def turret(name, behaviour, body, glow):
    """A turret on a round base: it turns as one piece, its barrel pointing where it faces.
    The base is solid; the hit volume around it is what a drone shot must reach. Its origin
    is its head, TURRET_HEAD over the floor."""
    base = -TURRET_HEAD
    return {"name": name, "tag": "Enemy", "components": [
        {"type": behaviour},
        {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 3.0, 2.4],
         "center": [0, base + 1.5, 0]}],
        "children": [
            look("TurretBase", cylinder(1.0, 0.8), "#3b3f47", position=(0, base + 0.4, 0),
                 components=[{"type": "BoxCollider", "size": [1.8, 0.8, 1.8]}]),
            look("TurretNeck", cylinder(0.35, 0.5), "#2a2d33", position=(0, base + 0.9, 0)),
            look("TurretHead", sphere(0.8), body, children=[
                look("Barrel", cylinder(0.18, 1.4), "#2a2d33", position=(0, 0, 0.9),
                     rotation=(90, 0, 0)),
                look("Muzzle", cylinder(0.22, 0.12), glow, position=(0, 0, 1.6),
                     rotation=(90, 0, 0), emission=glow),
                look("Sensor", sphere(0.18), glow, position=(0, 0.35, 0.6), emission=glow,
                     unlit=True)])]}


def shot(name, tag, behaviour, color, radius):
    return {"name": name, "tag": tag, "components": [
        kinematic(), {"type": "SphereCollider", "isTrigger": True, "radius": radius},
        {"type": behaviour}], "children": [
        look("Glow", sphere(radius), color, emission=color, unlit=True,
             components=[trail(color)])]}


def burst(name, color, count, speed, gravity=0.0, size=0.3):
    return {"name": name, "components": [
        {"type": "ParticleSystem", "looping": False, "duration": 1, "burstCount": count,
         "emissionRate": 0, "lifetime": 0.6, "speed": speed, "size": size, "endSize": 0.05,
         "color": color, "spread": 180, "gravity": gravity},
        {"type": "DestroyAuto"}]}


# ---- The drone ------------------------------------------------------------------------------

def drone():
    """The companion drone "Drone1": asleep where it is placed until its pickup wakes it. Its
    wide sensing volume tells turrets it is near; its own body keeps that volume apart from
    the rider's."""
    rotors = []
    for i, (x, z) in enumerate(((-0.55, -0.55), (0.55, -0.55), (-0.55, 0.55), (0.55, 0.55))):
        rotors.append(look(f"Arm{i}", box((0.1, 0.06, 0.8)), "#2a2d33",
                           position=(x / 2, 0, z / 2), rotation=(0, 45 if x * z > 0 else -45, 0)))
        rotors.append(look(f"Rotor{i}", cylinder(0.32, 0.03), "#c8d2dc", position=(x, 0.08, z),
                           components=[{"type": "Rotator", "speed": 1440 if i % 2 else -1440}]))
    return {"name": "Drone1", "tag": "Drone", "components": [
        kinematic(), {"type": "SphereCollider", "isTrigger": True, "radius": DRONE_SENSE},
        {"type": "ChaseDrone", "enabled": False}], "children": [
        look("DroneBody", box((0.6, 0.25, 0.6)), "#f2f4f7", children=[
            look("Lens", sphere(0.12), "#39e6ff", position=(0, -0.05, 0.32), emission="#39e6ff",
                 unlit=True)])] + rotors}


def drone_pickup():
    return {"name": "DronePickup", "tag": "Item", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.4, 2.4], "center": [0, 1.2, 0]},
        {"type": "EquipDron"}], "children": [
        look("Pad", cylinder(1.2, 0.08), "#39e6ff", position=(0, 0.04, 0), emission="#1a6f80"),
        look("Icon", box((0.7, 0.2, 0.7)), "#f2f4f7", position=(0, 1.2, 0),
             components=[{"type": "Rotator", "speed": 90}])]}


# ---- Cans and items -------------------------------------------------------------------------

def can(name, behaviour, color, position=(0, 0, 0)):
    """A red tin standing on the floor, turning slowly; riding through it picks it up."""
    return {"name": name, "tag": "Item", "position": r(position), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.4, 2.0, 1.4], "center": [0, 1.0, 0]},
        {"type": behaviour}], "children": [
        {"name": "Tin", "position": [0, 0.75, 0], "components": [{"type": "Rotator", "speed": 120}],
         "children": [
            look("TinBody", cylinder(0.32, 0.95), color, emission=[0.25, 0.04, 0.04]),
            look("TinBand", cylinder(0.325, 0.25), "#f4f4f4", position=(0, 0.1, 0)),
            look("TinLid", cylinder(0.3, 0.04), "#c8ccd2", position=(0, 0.49, 0))]}]}


def item_set():
    """What the battle's item spawner drops: three battle cans in a short row."""
    return {"name": "Items", "children": [
        can(f"ItemCan{i}", "ColasBattle", "#e0413a", (x, 0, 0))
        for i, x in enumerate((-2.5, 0.0, 2.5))]}


def box_target():
    """A box of the field: solid, with a volume around it that drone shots burst coins out
    of."""
    return {"name": "Box", "tag": "Untagged", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.6, 2.6], "center": [0, 1.1, 0]},
        {"type": "CoinGen"}], "children": [
        look("Crate", box((2.0, 2.0, 2.0)), "#b07a3c", position=(0, 1.0, 0),
             components=[{"type": "BoxCollider", "size": [2.0, 2.0, 2.0]}], children=[
                 look("CrateBand", box((2.04, 0.25, 2.04)), "#6e4a22"),
                 look("CrateMark", box((0.7, 0.7, 2.06)), "#f2c230", emission=[0.3, 0.25, 0.05])])]}


def coin_burst():
    o = burst("CoinDes", [1.0, 0.84, 0.2, 1.0], 24, 5.0, gravity=0.6, size=0.35)
    o["children"] = [look("CoinFlash", sphere(0.6), "#ffd84a", emission="#ffd84a", unlit=True)]
    return o


# ---- Beams and the runner's course ----------------------------------------------------------

def beam():
    """The survival beam: a glowing bar lying across the arena (its length along its own y,
    laid flat by the roll it is made with), low enough to jump."""
    return {"name": "BeamTate", "tag": "Obsta", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 120.0, 0.6]},
        {"type": "BeamMove", "DType": 0}], "children": [
        look("BeamCore", cylinder(0.22, 120.0), "#ff3b3b", emission="#ff3b3b", unlit=True),
        look("BeamHalo", cylinder(0.4, 120.0), [1.0, 0.3, 0.3, 0.35], emission=[0.6, 0.1, 0.1])]}


def jump_ramp(name, color, length):
    """A runner's jump ramp. It is made pitched 70 degrees nose down, so its plate, upright
    in its own frame, rises towards +z at 20 degrees; the timing marks J1..J5 run up it and
    the "JumpDai" volume's first child marks its lip."""
    children = [look("RampPlate", box((6.0, length, 0.3)), color, emission=[0.1, 0.1, 0.1],
                     components=[{"type": "BoxCollider", "size": [6.0, length, 0.3]}]),
                look("RampStripe", box((0.6, length, 0.32)), "#ffffff")]
    zone = {"name": "JumpDai", "tag": "JumpDai", "position": [0, 0, -0.6], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [6.0, length, 1.0]}], "children": [
        {"name": "Lip", "position": [0, length / 2, 0]}]}
    children.append(zone)
    for i in range(5):
        y = -length / 2 + (i + 1) * length / 6
        children.append({"name": f"J{i + 1}", "tag": f"J{i + 1}", "position": r((0, y, -0.8)),
                         "components": [{"type": "BoxCollider", "isTrigger": True,
                                         "size": [6.0, 0.8, 1.2]}]})
    return {"name": name, "tag": "Untagged", "children": children}


def vehicle(name, body, size, stripe):
    """A road obstacle: a solid body inside an "Obsta" volume, with windows and wheels."""
    w, h, l = size
    wheels = [look(f"Wheel{i}", cylinder(0.5, 0.4), "#1b1d22",
                   position=(sx * (w / 2), -h / 2 + 0.1, sz * (l / 2 - 1.0)), rotation=(0, 0, 90))
              for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    return {"name": name, "tag": "Obsta", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": r((w + 0.2, h + 0.2, l + 0.2))}],
        "children": [
            look("Body", box(size), body, components=[{"type": "BoxCollider", "size": r(size)}]),
            look("Windows", box((w + 0.02, h * 0.3, l * 0.8)), "#2b3a4a",
                 position=(0, h * 0.2, 0)),
            look("Stripe", box((w + 0.04, 0.2, l)), stripe, position=(0, -h * 0.1, 0))] + wheels}


def gate():
    """The parking gate: two posts and a striped bar across the road."""
    return {"name": "Parking_GateX", "tag": "Obsta", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [24.0, 1.2, 0.8], "center": [12, 1.4, 0]}],
        "children": [
            look("GatePost", box((0.6, 2.4, 0.6)), "#c8ccd2", position=(0, 1.2, 0)),
            look("GateBar", box((24.0, 0.3, 0.3)), "#f4f4f4", position=(12, 1.4, 0)),
            look("GateStripe", box((4.0, 0.32, 0.32)), "#e0413a", position=(6, 1.4, 0)),
            look("GateStripe2", box((4.0, 0.32, 0.32)), "#e0413a", position=(18, 1.4, 0))]}


def sliding_block(name, behaviour, color, size=(4.0, 3.0, 1.0)):
    return {"name": name, "tag": "Obsta", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": r(size)}, {"type": behaviour}],
        "children": [look("Block", box(size), color, emission=[0.15, 0.1, 0.02])]}


# ---- The documents --------------------------------------------------------------------------

def templates():
    ramps = {"InJumpDai": ("#4f9d8f", 12), "InJumpDai2": ("#5fb88a", 14),
             "InJumpDai3": ("#f2b134", 16), "InJumpDai4": ("#ff7a59", 18),
             "InJumpDai5": ("#c062d9", 22)}
    docs = {
        "Robot": robot("Chasing", "RobotChase", "#3a3f48", "#ff3b30"),
        "RobotBattle": robot("ChasingBattle", "RobotChaseBattle", "#5a3a20", "#ffb020"),
        "Enemy": turret("Enemy", "EnemyMove", "#6b7480", "#ff3b30"),
        "EnemyBattle": turret("EnemyBattle", "EnemyMoveBattle", "#7a5a30", "#ffb020"),
        "BulletE": shot("BulletE", "EnemyShot", "HomingE", "#ff5a2a", 0.45),
        "BulletEB": shot("BulletEB", "EnemyShot", "HomingEB", "#ff2ad4", 0.45),
        "Bullet": shot("Bullet", "Bullet", "Homing", "#39e6ff", 0.35),
        "GunEffect": burst("GunEffect", [1.0, 0.6, 0.2, 1.0], 30, 6.0),
        "Drone1": drone(),
        "DronePickup": drone_pickup(),
        "Cola": can("Cola", "Colas", "#e0413a"),
        "ColaBattle": can("ColaBattle", "ColasBattle", "#e0413a"),
        "Items": item_set(),
        "Box": box_target(),
        "CoinDes": coin_burst(),
        "BeamTate": beam(),
        "InBus": vehicle("InBus", "#f2c230", (3.0, 3.4, 10.0), "#2a4a73"),
        "InBus2": vehicle("InBus2", "#2bb3a3", (3.0, 3.4, 10.0), "#f4efe6"),
        "InBus3": vehicle("InBus3", "#c8413a", (3.0, 3.4, 10.0), "#f4efe6"),
        "InPolice": vehicle("InPolice", "#f4f4f4", (2.0, 1.4, 4.6), "#1b2a4a"),
        "Parking_GateX": gate(),
        "MoveSideBlock": sliding_block("MoveSideBlock", "MoveSide", "#ff7a59"),
        "MoveSide2Block": sliding_block("MoveSide2Block", "MoveSide2", "#f2b134"),
        "MoveWallBlock": sliding_block("MoveWallBlock", "MoveWall", "#5fb88a", (6.0, 1.0, 1.0)),
        "SwitchWallBlock": sliding_block("SwitchWallBlock", "SwitchWall", "#c062d9"),
    }
    for name, (color, length) in ramps.items():
        docs[name] = jump_ramp(name, color, length)
    return docs


def shoot_button():
    """The drone's "Shoot" button, above the charge button; hidden until the drone is picked
    up."""
    return park.ui("Shoot", [
        park.rect((1, 0), (-190, 400), (150, 150)),
        park.image([0.22, 0.9, 1.0, 0.85], cornerRadius=75),
        {"type": "Button", "onClick": [
            {"target": "Drone1", "component": "ChaseDrone", "method": "shoot"}]}], [
        park.ui("ShootLabel", [park.rect((0.5, 0.5), (0, 0), (150, 150)),
                               park.text("SHOOT", 34, [0.05, 0.1, 0.15, 1], "MiddleCenter",
                                         bold=True)])])


def placed(template, name, position, rotation=(0, 0, 0)):
    o = {"template": template, "name": name, "position": r(position)}
    if any(rotation):
        o["rotation"] = r(rotation)
    return o


def hazard_test():
    """The test park: a wide plaza with a wall between the start and a robot, four more robots
    at its corners, two turrets, the drone and its pickup, cans, a pool, the runner's sliding
    blocks, the beam sender, the box field and a spinning sign."""
    b = parks23.Builder()
    b.box("Plaza", (35, -0.5, 45), (270, 1, 450), "#9aa3ad")
    for i, (x, z) in enumerate(((-60, 0), (130, 0), (35, -150), (35, 240))):
        b.look(f"PlazaMark{i}", (x, 0.01, z), (40, 0.02, 2), "#c8ccd2")
    # The wall the first robot must go round: the rider starts south of it, the robot north.
    b.box("RobotWall", (0, 1.5, 20), (30, 3, 1), "#46505c", tag=parks23.WALL)
    b.look("RobotWallTop", (0, 3.02, 20), (30, 0.04, 1), "#ff7a59")
    b.box("Ramp", (-30, 0.75, 10), (8, 1.5, 8), "#4f9d8f")
    b.add({"name": "Pool", "tag": "Pool", "position": [25, 0.5, -10], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [10, 1, 10]}, {"type": "PoolFin"}],
        "children": [look("Water", {"shape": "plane", "size": [10, 1, 10]}, "#2b6d8c",
                          position=(0, -0.48, 0), emission=[0.05, 0.15, 0.25])]})
    b.add(look("SpinningSign", box((3, 3, 0.2)), "#f2c230", position=(-15, 4, 0),
               emission=[0.2, 0.15, 0.02], components=[
                   {"type": "RotateBoard", "angle": [0, 90, 0]}]))
    objects = [
        placed("Robot", "RobotSphere", (0, 0.9, 40)),
        # Far enough that the robot behind the wall gets to the rider first.
        placed("RobotBattle", "RobotBattle1", (-60, 0.9, 90)),
        placed("RobotBattle", "RobotBattle2", (60, 0.9, 90)),
        placed("RobotBattle", "RobotBattle3", (-60, 0.9, -70)),
        placed("RobotBattle", "RobotBattle4", (60, 0.9, -70)),
        placed("Enemy", "Enemy", (-25, TURRET_HEAD, 35)),
        placed("EnemyBattle", "EnemyBattle", (25, TURRET_HEAD, 35)),
        placed("Drone1", "Drone1", (0, 2.5, 10)),
        placed("DronePickup", "DronePickup", (0, 0, 10)),
        placed("Cola", "Cola", (-6, 0, 6)),
        placed("ColaBattle", "ColaBattle", (6, 0, 6)),
        placed("MoveSideBlock", "MoveSideBlock", (0, 1.5, -30)),
        placed("MoveSide2Block", "MoveSide2Block", (-8, 1.5, -36)),
        placed("MoveWallBlock", "MoveWallBlock", (-8, 0, -42)),
        placed("SwitchWallBlock", "SwitchWallBlock", (0, 1.5, -48)),
        {"name": "GenBeam", "components": [{"type": "GenBeam"}]},
        {"name": "GenerateObject", "components": [{"type": "GenerateObject"}]},
        {"name": "BoxGen", "components": [{"type": "BoxGen"}]},
        {"name": "ItemGenerater", "components": [{"type": "ItemGenerater"}]},
    ]
    scene = parks23.scene(
        {"clearColor": [0.62, 0.78, 0.95], "ambient": [0.42, 0.45, 0.52],
         "fog": {"color": [0.8, 0.87, 0.96], "start": 90, "end": 320},
         "sky": {"top": [0.25, 0.5, 0.9], "horizon": [0.82, 0.9, 0.98],
                 "bottom": [0.6, 0.64, 0.68]},
         "navigation": {"cellSize": 0.6, "agentRadius": ROBOT_RADIUS}},
        parks23.sun((52, -35, 0), (1, 0.96, 0.88), 1.0),
        [{"name": "Park", "children": b.objects}] + objects, 400)
    hud = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    hud["children"].append(shoot_button())
    return scene


def documents():
    docs = {f"content/templates/{name}.json": doc for name, doc in templates().items()}
    docs["content/animators/Robot.json"] = robot_animator()
    docs["content/scenes/HazardTest.json"] = hazard_test()
    return docs
