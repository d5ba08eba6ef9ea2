-- The seating database of the demo's room 01 as the seating system exports it for the exam
-- machines: one row a candidate. The proctor's 导入考生库 reads it with the field lists of
-- KIRV.ini; room, session and seat come from the exam code (room 01, sessions 01 and 02).
CREATE TABLE [xuesheng] (
  [准考证号] TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  [姓名] TEXT COLLATE NOCASE,
  [性别] TEXT COLLATE NOCASE,
  [学校] TEXT COLLATE NOCASE,
  [班级] TEXT COLLATE NOCASE,
  [学号] TEXT COLLATE NOCASE
);
INSERT INTO xuesheng VALUES ('26001010101', '张明', '男', '第一中学', '高一(1)班', '1');
INSERT INTO xuesheng VALUES ('26001010102', '李华', '女', '第一中学', '高一(1)班', '2');
INSERT INTO xuesheng VALUES ('26001010103', '王芳', '女', '第一中学', '高一(2)班', '3');
INSERT INTO xuesheng VALUES ('26001010107', '吴磊', '男', '第一中学', '高一(3)班', '7');
INSERT INTO xuesheng VALUES ('26001010108', '郑雪', '女', '第一中学', '高一(3)班', '8');
INSERT INTO xuesheng VALUES ('26001020101', '陈刚', '男', '第二中学', '高二(1)班', '21');
INSERT INTO xuesheng VALUES ('26001020102', '林静', '女', '第二中学', '高二(1)班', '22');
