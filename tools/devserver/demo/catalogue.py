"""The built-in movements."""

RANGES = {"个": {"max": 100, "interval": 1}, "分": {"max": 60, "interval": 1}, "秒": {"max": 600, "interval": 5}}

# Training → (name, sport, equipment, amount, unit, weight); ids follow this order.
MOVEMENTS = {
    "力量": [
        ("杠铃深蹲", "腿部", "杠铃", 12, "个", 30),
        ("杠铃卧推", "胸部", "杠铃", 10, "个", 25),
        ("杠铃硬拉", "背部", "杠铃", 8, "个", 40),
        ("哑铃弯举", "手臂", "哑铃", 12, "个", 6),
        ("哑铃飞鸟", "胸部", "哑铃", 12, "个", 5),
        ("哑铃推举", "肩部", "哑铃", 10, "个", 8),
        ("高位下拉", "背部", "固定器械", 12, "个", 25),
        ("坐姿腿举", "腿部", "固定器械", 15, "个", 50),
        ("俯卧撑", "胸部", "徒手", 15, "个", 0),
        ("箭步蹲", "腿部", "徒手", 16, "个", 0),
    ],
    "有氧": [
        ("慢跑", "全身", "跑步机", 15, "分", 0),
        ("动感单车", "腿部", "固定器械", 20, "分", 0),
        ("波比跳", "全身", "徒手", 12, "个", 0),
        ("壶铃摇摆", "全身", "壶铃", 20, "个", 12),
    ],
    "核心": [
        ("平板支撑", "腰腹", "徒手", 60, "秒", 0),
        ("卷腹", "腰腹", "徒手", 20, "个", 0),
        ("负重转体", "腰腹", "哑铃", 20, "个", 4),
    ],
    "热身": [
        ("开合跳", "全身", "徒手", 30, "个", 0),
        ("高抬腿", "腿部", "徒手", 30, "秒", 0),
    ],
    "拉伸": [
        ("腿部拉伸", "腿部", "徒手", 45, "秒", 0),
        ("肩背拉伸", "肩部", "徒手", 45, "秒", 0),
    ],
}


def create(db):
    for training, movements in MOVEMENTS.items():
        for name, sport, equipment, amount, unit, weight in movements:
            db.insert(
                "movement",
                training_id=_id_of(db, "training", training),
                sport_id=_id_of(db, "sport", sport),
                equipment_id=_id_of(db, "equipment", equipment),
                movement_name=name,
                unit=unit,
                default_value=amount,
                default_weight=weight,
                **RANGES[unit],
            )


def _id_of(db, table, name):
    return db.value(f"SELECT id FROM {table} WHERE name = ?", name) or db.insert(table, name=name)
