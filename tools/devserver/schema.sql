-- Columns carry the names that the replies use. Dates are 'YYYY-MM-DD', times 'YYYY-MM-DD HH:MM:SS', both local; an
-- empty text means none.
--
-- These are the tables of version 1, which a state folder may still hold: a change goes into a step of migration.py.

-- People. Staff and members are users, so a staff id or a student id is a user id.

CREATE TABLE user (
    user_id INTEGER PRIMARY KEY,
    account TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL DEFAULT '',
    nickname TEXT NOT NULL DEFAULT '',
    sex INTEGER NOT NULL DEFAULT 0,
    birthday TEXT NOT NULL DEFAULT '',
    avatar TEXT NOT NULL DEFAULT ''
);

CREATE TABLE session (token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES user);

CREATE TABLE sms_code (account TEXT NOT NULL UNIQUE, purpose TEXT NOT NULL, code TEXT NOT NULL, expires TEXT NOT NULL);

CREATE TABLE shop (
    shop_id INTEGER PRIMARY KEY,
    creater_id INTEGER NOT NULL REFERENCES user,
    shop_name TEXT NOT NULL,
    shop_short_name TEXT NOT NULL DEFAULT '',
    shop_phone TEXT NOT NULL DEFAULT '',
    province TEXT NOT NULL DEFAULT '',
    city TEXT NOT NULL DEFAULT '',
    district TEXT NOT NULL DEFAULT '',
    town TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT ''
);

CREATE TABLE staff (
    shop_id INTEGER NOT NULL REFERENCES shop,
    staff_id INTEGER NOT NULL REFERENCES user,
    staff_role INTEGER NOT NULL,
    gate_code TEXT NOT NULL DEFAULT (hex(randomblob(12))),
    PRIMARY KEY (shop_id, staff_id)
);

-- Members

CREATE TABLE source (source_id INTEGER PRIMARY KEY, source_name TEXT NOT NULL);
INSERT INTO source (source_name) VALUES ('朋友介绍'), ('自然到店'), ('网络推广'), ('传单活动'), ('其他');

CREATE TABLE member (
    member_id INTEGER PRIMARY KEY,
    shop_id INTEGER NOT NULL REFERENCES shop,
    student_id INTEGER NOT NULL REFERENCES user,
    source_id INTEGER REFERENCES source,
    register_time TEXT NOT NULL,
    UNIQUE (shop_id, student_id)
);

CREATE TABLE body (
    student_body_id INTEGER PRIMARY KEY,
    shop_id INTEGER NOT NULL REFERENCES shop,
    student_id INTEGER NOT NULL REFERENCES user,
    measure_date TEXT NOT NULL,
    height INTEGER NOT NULL,
    weight REAL NOT NULL,
    bfr REAL NOT NULL,
    chest REAL NOT NULL DEFAULT 0,
    waist REAL NOT NULL DEFAULT 0,
    hip REAL NOT NULL DEFAULT 0,
    upper_arm REAL NOT NULL DEFAULT 0,
    thigh REAL NOT NULL DEFAULT 0
);
CREATE INDEX body_of_member ON body (student_id, shop_id);

CREATE TABLE target (
    student_target_id INTEGER PRIMARY KEY,
    shop_id INTEGER NOT NULL REFERENCES shop,
    student_id INTEGER NOT NULL REFERENCES user,
    target_weight REAL NOT NULL,
    target_bfr REAL NOT NULL,
    target_score INTEGER NOT NULL,
    get_score INTEGER NOT NULL DEFAULT 0,
    UNIQUE (shop_id, student_id) ON CONFLICT REPLACE
);

CREATE TABLE photo (
    shop_id INTEGER NOT NULL REFERENCES shop,
    student_id INTEGER NOT NULL REFERENCES user,
    upload_date TEXT NOT NULL,
    pose TEXT NOT NULL,
    picture TEXT NOT NULL,
    UNIQUE (shop_id, student_id, upload_date, pose) ON CONFLICT REPLACE
);

-- Sales. A package is all that a member has bought of one product for one coach.

CREATE TABLE course_type (course_type_id INTEGER PRIMARY KEY, course_type_name TEXT NOT NULL);
INSERT INTO course_type (course_type_name) VALUES ('私教课'), ('团体课'), ('体验课'), ('场馆时段卡'), ('私教时段卡');

CREATE TABLE payment_type (payment_type_id INTEGER PRIMARY KEY, payment_type_name TEXT NOT NULL);
INSERT INTO payment_type (payment_type_name) VALUES ('现金'), ('刷卡'), ('扫码支付'), ('银行转账');

CREATE TABLE target_type (target_type_id INTEGER PRIMARY KEY, target_type_name TEXT NOT NULL);
INSERT INTO target_type (target_type_name) VALUES ('减脂'), ('增肌'), ('塑形'), ('康复'), ('体能');

CREATE TABLE product (
    product_id INTEGER PRIMARY KEY,
    shop_id INTEGER NOT NULL REFERENCES shop,
    product_name TEXT NOT NULL,
    course_type_id INTEGER NOT NULL REFERENCES course_type,
    low_unit_price INTEGER NOT NULL,
    high_unit_price INTEGER NOT NULL,
    need_device INTEGER NOT NULL,
    sale_status INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE package (
    student_product_id INTEGER PRIMARY KEY,
    student_id INTEGER NOT NULL REFERENCES user,
    product_id INTEGER NOT NULL REFERENCES product,
    coach_id INTEGER NOT NULL REFERENCES user,
    create_time TEXT NOT NULL
);
CREATE INDEX package_of_member ON package (student_id);

CREATE TABLE student_order (
    student_order_id INTEGER PRIMARY KEY,
    student_product_id INTEGER NOT NULL REFERENCES package,
    student_order_status INTEGER NOT NULL,
    seller_id INTEGER NOT NULL REFERENCES user,
    payment_type_id INTEGER NOT NULL REFERENCES payment_type,
    paid_course INTEGER NOT NULL,
    free_course INTEGER NOT NULL DEFAULT 0,
    total_price REAL NOT NULL,
    purchase_date TEXT NOT NULL,
    effective_date TEXT NOT NULL DEFAULT '',
    expiry_date TEXT NOT NULL DEFAULT ''
);
CREATE INDEX order_of_package ON student_order (student_product_id);

CREATE TABLE order_target (
    student_order_id INTEGER NOT NULL REFERENCES student_order,
    target_type_id INTEGER NOT NULL REFERENCES target_type,
    PRIMARY KEY (student_order_id, target_type_id) ON CONFLICT IGNORE
);

-- The catalogue of movements

CREATE TABLE training (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE sport (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE equipment (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);

CREATE TABLE movement (
    movement_id INTEGER PRIMARY KEY,
    creater_id INTEGER NOT NULL DEFAULT 0, -- 0 for those that everybody sees
    training_id INTEGER NOT NULL REFERENCES training,
    sport_id INTEGER REFERENCES sport,
    equipment_id INTEGER REFERENCES equipment,
    movement_name TEXT NOT NULL,
    unit TEXT NOT NULL,
    default_value INTEGER NOT NULL,
    max INTEGER NOT NULL,
    interval INTEGER NOT NULL,
    weight_unit TEXT NOT NULL DEFAULT '千克',
    default_weight REAL NOT NULL,
    max_weight REAL NOT NULL DEFAULT 200,
    weight_interval REAL NOT NULL DEFAULT 1
);

-- Classes

CREATE TABLE course (
    course_id INTEGER PRIMARY KEY AUTOINCREMENT,
    product_id INTEGER NOT NULL REFERENCES product,
    coach_id INTEGER NOT NULL REFERENCES user,
    course_status INTEGER NOT NULL DEFAULT 1,
    bespeak_begin_time TEXT NOT NULL,
    bespeak_end_time TEXT NOT NULL,
    begin_time TEXT NOT NULL DEFAULT '',
    end_time TEXT NOT NULL DEFAULT ''
);

CREATE TABLE plan (
    course_movement_id INTEGER PRIMARY KEY,
    course_id INTEGER NOT NULL REFERENCES course ON DELETE CASCADE,
    movement_id INTEGER NOT NULL REFERENCES movement,
    value INTEGER NOT NULL,
    repetition INTEGER NOT NULL,
    weight REAL NOT NULL
);
CREATE INDEX plan_of_course ON plan (course_id);

CREATE TABLE seat (
    seat_id INTEGER PRIMARY KEY,
    course_id INTEGER NOT NULL REFERENCES course ON DELETE CASCADE,
    student_product_id INTEGER NOT NULL REFERENCES package,
    attended INTEGER NOT NULL DEFAULT 0,
    course_get_score INTEGER NOT NULL DEFAULT 0,
    course_unit_price REAL NOT NULL DEFAULT 0
);
CREATE INDEX seat_of_course ON seat (course_id);
CREATE INDEX seat_of_package ON seat (student_product_id);

CREATE TABLE completion (
    seat_id INTEGER NOT NULL REFERENCES seat ON DELETE CASCADE,
    course_movement_id INTEGER NOT NULL REFERENCES plan ON DELETE CASCADE,
    value INTEGER NOT NULL,
    repetition INTEGER NOT NULL,
    weight REAL NOT NULL
);

CREATE TABLE heart_rate_batch (
    seat_id INTEGER NOT NULL REFERENCES seat ON DELETE CASCADE,
    phase INTEGER NOT NULL,
    interval_ms INTEGER NOT NULL,
    samples TEXT NOT NULL -- joined by underscores
);

-- Views

CREATE VIEW product_view AS
SELECT *, course_type_id AS product_type_id, course_type_name AS product_type_name
FROM product JOIN course_type USING (course_type_id);

CREATE VIEW student_view AS
SELECT shop_id, student_id, nickname AS student_nickname, picture_url(avatar) AS student_avatar, sex AS student_sex,
    (SELECT count(*) FROM body WHERE (body.shop_id, body.student_id) = (shop.shop_id, person.student_id))
        AS student_body_quantity,
    coalesce(target_score, -1) AS student_target_score, coalesce(get_score, 0) AS student_get_score,
    age(birthday) AS student_age
FROM shop JOIN (SELECT user_id AS student_id, * FROM user) AS person LEFT JOIN target USING (shop_id, student_id);

CREATE VIEW coach_view AS
SELECT user_id AS coach_id, account AS coach_account, nickname AS coach_nickname, picture_url(avatar) AS coach_avatar,
    sex AS coach_sex
FROM user;

-- Only orders in effect (status 1) count. A package's status is 1 while it can be used, 2 once it is used up or has
-- expired, and 3 while its first order waits for confirmation.
CREATE VIEW package_view AS
SELECT *,
    CASE WHEN orders = 0 THEN 3
         WHEN expired OR (course_type_id NOT IN (4, 5) AND finished_course >= total_course) THEN 2
         ELSE 1 END AS status
FROM (
    SELECT *, expiry_date != '' AND expiry_date < datetime('now', 'localtime') AS expired
    FROM (
        SELECT package.*, product_view.shop_id, product_name, course_type_id, course_type_name, product_type_id,
            product_type_name, need_device,
            (SELECT count(*) FROM student_order
             WHERE student_product_id = package.student_product_id AND student_order_status = 1) AS orders,
            (SELECT coalesce(sum(paid_course + free_course), 0) FROM student_order
             WHERE student_product_id = package.student_product_id AND student_order_status = 1) AS total_course,
            (SELECT iif(min(expiry_date) != '', max(expiry_date) || ' 23:59:59', '') FROM student_order
             WHERE student_product_id = package.student_product_id AND student_order_status = 1) AS expiry_date,
            (SELECT count(*) FROM seat
             WHERE student_product_id = package.student_product_id AND attended) AS finished_course
        FROM package JOIN product_view USING (product_id)
    )
);

CREATE VIEW order_view AS
SELECT student_order.*, shop_id, student_id, coach_id, product_id, product_name, course_type_id, course_type_name,
    finished_course, payment_type_name, total_price / max(paid_course, 1) AS unit_price,
    seller.nickname AS seller_nickname, picture_url(seller.avatar) AS seller_avatar
FROM student_order JOIN package_view USING (student_product_id) JOIN payment_type USING (payment_type_id)
    JOIN user AS seller ON seller.user_id = seller_id;

-- The orders that reports count.
CREATE VIEW income AS SELECT * FROM order_view WHERE student_order_status = 1;

-- One row for each member who took part in a finished class.
CREATE VIEW lesson AS
SELECT shop_id, course_id, course.coach_id, student_id, student_product_id, course.product_id, product_name,
    course_type_id, course_type_name, begin_time, end_time, date(begin_time) AS day, course_get_score, course_unit_price
FROM seat JOIN course USING (course_id) JOIN package USING (student_product_id)
    JOIN product_view ON product_view.product_id = course.product_id
WHERE attended;

CREATE VIEW course_view AS
SELECT *, product_name AS course_name, iif(course_status = 2, begin_time, bespeak_begin_time) AS sort_time,
    (SELECT count(*) FROM plan WHERE course_id = course.course_id) AS course_movement_number,
    (SELECT coalesce(sum(repetition), 0) FROM plan WHERE course_id = course.course_id) AS planned_sets
FROM course JOIN product_view USING (product_id) JOIN coach_view USING (coach_id);
