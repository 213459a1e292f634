-- The records database: persons, their measurement entries, contact data, motor
-- milestones, chart comments and the captions of the extra contact fields.
-- Run as it stands on the embedded database file and on a PostgreSQL (or other) server
-- reached over ODBC. Names are unquoted: servers that fold names to lower case see the
-- same names the program uses. Statements end with a semicolon at the end of a line.
-- Measurements are in centimetres, kilograms and days; -1 means not entered; the date
-- 1900-01-01 means no date. Identifiers are chosen by the program (maximum + 1) and stay
-- below 65536, since the record filter packs an entry id and a person id into 32 bits.

CREATE TABLE persons (
  personid INTEGER NOT NULL PRIMARY KEY CHECK (personid >= 0 AND personid < 65536),
  ssn_or_other_id TEXT,
  fname TEXT,
  lname TEXT,
  birthday DATE,
  gender INTEGER,
  race TEXT,
  gestational_age DOUBLE PRECISION,
  father_height DOUBLE PRECISION,
  mother_height DOUBLE PRECISION
);

CREATE TABLE records (
  personid INTEGER NOT NULL,
  entryid INTEGER NOT NULL CHECK (entryid >= 0 AND entryid < 65536),
  test_date DATE,
  update_date DATE,
  age DOUBLE PRECISION,
  height DOUBLE PRECISION,
  weight DOUBLE PRECISION,
  sbp INTEGER,
  dbp INTEGER,
  head_cir DOUBLE PRECISION,
  fbt DOUBLE PRECISION,
  bhc DOUBLE PRECISION,
  fg DOUBLE PRECISION,
  tchl DOUBLE PRECISION,
  waist DOUBLE PRECISION,
  ac DOUBLE PRECISION,
  ss DOUBLE PRECISION,
  ts DOUBLE PRECISION,
  status INTEGER,
  notes TEXT,
  smoker INTEGER,
  hyper INTEGER,
  uimask INTEGER,
  unitmask INTEGER,
  PRIMARY KEY (personid, entryid)
);

CREATE TABLE contactinfo (
  personid INTEGER NOT NULL,
  street TEXT,
  city TEXT,
  state TEXT,
  zip TEXT,
  country TEXT,
  email TEXT,
  phone TEXT,
  field1 TEXT,
  field2 TEXT,
  field3 TEXT,
  field4 TEXT,
  field5 TEXT,
  field6 TEXT,
  field7 TEXT,
  field8 TEXT,
  field9 TEXT,
  field10 TEXT
);
CREATE INDEX contactinfo_person ON contactinfo (personid);

-- The program inserts rows without a column list: the ages (months) stay in this order.
CREATE TABLE motor_milestones (
  personid INTEGER NOT NULL,
  Sitting_without_support DOUBLE PRECISION,
  Standing_with_assistance DOUBLE PRECISION,
  Hands_knees_crawling DOUBLE PRECISION,
  Walking_with_assistance DOUBLE PRECISION,
  Standing_alone DOUBLE PRECISION,
  Walking_alone DOUBLE PRECISION
);
CREATE INDEX motor_milestones_person ON motor_milestones (personid);

CREATE TABLE chart_data (
  personid INTEGER NOT NULL,
  entry_id INTEGER NOT NULL,
  chart_id INTEGER CHECK (chart_id >= 1 AND chart_id <= 5),
  comment TEXT
);
CREATE INDEX chart_data_entry ON chart_data (personid, entry_id);

CREATE TABLE FieldDes (
  field_id INTEGER NOT NULL CHECK (field_id >= 0 AND field_id <= 9),
  des TEXT
);
