package com.adapter;

import java.awt.Component;
import java.awt.Container;
import java.awt.EventQueue;
import java.awt.Window;
import java.awt.event.MouseEvent;
import java.awt.event.MouseWheelEvent;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.FutureTask;
import java.util.stream.Stream;
import javax.imageio.ImageIO;
import javax.swing.JButton;
import javax.swing.JTextField;

/** Uses each picker in its real dialog, and checks the sorting and the QR codes. Needs a display. */
public final class JavaPartTest {
    private static final int KEEP = -1;
    private static int failures;
    /** What `use` types into the dialog's text field first, if anything. */
    private static String typed;

    public static void main(String[] arguments) throws Exception {
        listPickers();
        datePickers();
        wheelsFollowTheMouse();
        namesAreSortedByPinyin();
        aScannerReadsTheQrCode(new File(arguments[0]));
        photosAreChosenFromThePicturesFolder(new File(arguments[0]));
        picturesAreTheUsersAlone(new File(arguments[0], "kept"));
        theBackKeyCancelsTheDialogOnTop();
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void listPickers() throws Exception {
        Message list = request("vValueList", "{'vValueList':['a','b','c']}", "defIdx", "9");
        expect(answer(104, "{'msgName':'M','select1':2}"), use(() -> ListPickers.list(list), "确定"));
        expect(answer(6, ""), use(() -> ListPickers.list(list), "取消"));
        expect(answer(6, ""), use(() -> ListPickers.list(request("vValueList", "{'vValueList':[]}")), "确定"));
        expect(answer(10003, "2"), use(() -> ListPickers.gender(request("gender", "1")), "确定"));
        expect(answer(10002, "河北省-唐山市-路北区"), use(AddressPicker::show, "确定", 4, 1, 1));
        // A typed region loses what would turn or hide its text where the shop is shown.
        typed = "\u202e市庆重\u200f-重庆市-\u2066渝中区\u2069\t\u0085";
        expect(answer(10002, "市庆重-重庆市-渝中区"), use(AddressPicker::show, "确定"));
        typed = null;

        expect(answer(105, "{'msgName':'M','time':'1|0'}"), use(() -> twoColumns(3), "确定", 1));
        expect(answer(105, "{'msgName':'M','time':'0|1|1'}"), use(() -> twoColumns(1), "私教课"));
        expect(answer(105, "{'msgName':'M','time':'0|0|2'}"), use(() -> twoColumns(1), "团体课", KEEP, 0));
        expect(answer(6, "M"), use(() -> twoColumns(1), "取消"));
    }

    private static Answer twoColumns(int type) {
        return ListPickers.twoColumns(request("vkeyList", "{'vkeyList':['8','9']}", "vValueList",
                "{'vValueList':[['9','10'],['10']]}", "rightDefIndex", "1", "multType", Integer.toString(type)));
    }

    private static void datePickers() throws Exception {
        Message time = request("minTime", "2024-03-04 06:30", "time", "2024-03-04 6:00", "maxTime", "2024-03-04 08:00");
        expect(answer(105, "{'msgName':'M','time':'2024-03-04 06:30'}"), use(() -> DatePickers.time(time), "确定"));
        expect(answer(105, "{'msgName':'M','time':'2024-03-04 08:00'}"), use(() -> DatePickers.time(time), "确定", 2));

        Message date = request("time", "2024-01-31", "limit", "1");
        expect(answer(10001, "{'msgName':'M','date':'2024-02-29'}"),
                use(() -> DatePickers.date(date), "确定", KEEP, 1));
        Message moment = request("time", "2024-01-31 09:07", "maxTime", "", "interval", "3600");
        expect(answer(10001, "{'msgName':'M','date':'2024-01-31 09:07'}"), use(() -> DatePickers.date(moment), "确定"));
        expect(10001, use(() -> DatePickers.date(request("time", "请选择注册日期", "limit", "1")), "确定").action());
    }

    /** Wheels of ten entries: where they start, the gesture in rows moved, and the entry that it leaves chosen. */
    private static void wheelsFollowTheMouse() throws Exception {
        double[][] clicks = {
                {5, 0, 5}, // on the middle row
                {5, 1.4, 6}, // on the row below, which comes up
                {5, -2.1, 3}, {1, -2.1, 1}, // above the first entry, on nothing
        };
        double[][] drags = {{5, 2.2, 7}, {5, -1.6, 3}, {5, 0.1, 5}, {5, 30, 9}};
        EventQueue.invokeAndWait(() -> {
            Wheel<Integer> wheel = new Wheel<>("%d");
            int row = Wheel.row();
            wheel.setSize(100, row * Wheel.VISIBLE_ROWS);
            int middle = wheel.getHeight() / 2;
            List<Integer> ten = List.of(0, 1, 2, 3, 4, 5, 6, 7, 8, 9);
            for (double[] click : clicks) {
                wheel.setEntries(ten, (int) click[0]);
                int y = middle + (int) (click[1] * row);
                mouse(wheel, MouseEvent.MOUSE_PRESSED, y);
                mouse(wheel, MouseEvent.MOUSE_RELEASED, y);
                expect((int) click[2], wheel.chosenIndex());
            }
            for (double[] drag : drags) {
                wheel.setEntries(ten, (int) drag[0]);
                // Dragging up turns the wheel towards later entries, as a finger does.
                int end = middle - (int) (drag[1] * row);
                mouse(wheel, MouseEvent.MOUSE_PRESSED, middle);
                mouse(wheel, MouseEvent.MOUSE_DRAGGED, (middle + end) / 2);
                mouse(wheel, MouseEvent.MOUSE_DRAGGED, end);
                mouse(wheel, MouseEvent.MOUSE_RELEASED, end);
                expect((int) drag[2], wheel.chosenIndex());
            }
            wheel.setEntries(List.of(0, 1, 2), 1);
            for (int rotation : new int[] {1, 1, -1}) {
                wheel.dispatchEvent(new MouseWheelEvent(wheel, MouseEvent.MOUSE_WHEEL, 0, 0, 50, middle, 0, false,
                        MouseWheelEvent.WHEEL_UNIT_SCROLL, 1, rotation));
            }
            expect(1, wheel.chosenIndex());
        });
    }

    private static void mouse(Component target, int kind, int y) {
        int button = kind == MouseEvent.MOUSE_DRAGGED ? MouseEvent.NOBUTTON : MouseEvent.BUTTON1;
        target.dispatchEvent(new MouseEvent(target, kind, 0, MouseEvent.BUTTON1_DOWN_MASK, 50, y, 1, false, button));
    }

    private static void namesAreSortedByPinyin() {
        String[] names = {"1", "张伟", "2", "007", "3", "李娜", "4", "ivy", "5", "蓝天"};
        expect(json("{'rows':[{'uid':4,'letter':'I'},{'uid':5,'letter':'L'},{'uid':3,'letter':'L'},"
                       + "{'uid':1,'letter':'Z'},{'uid':2,'letter':'#'}]}"),
                JavaBridge.sortUserList(names));
    }

    private static void aScannerReadsTheQrCode(File folder) throws Exception {
        String earlier = QrCodes.save("earlier", folder);
        Process scanner = new ProcessBuilder("zbarimg", "--quiet", "--raw", QrCodes.save("gate:42", folder)).start();
        expect("gate:42\n", new String(scanner.getInputStream().readAllBytes(), StandardCharsets.UTF_8));
        expect(false, new File(earlier).exists());
    }

    private static void photosAreChosenFromThePicturesFolder(File folder) throws Exception {
        File home = new File(folder, "home");
        File config = new File(home, ".config");
        File pictures = new File(home, "图片");
        File elsewhere = new File(folder, "elsewhere");
        File samples = new File(folder, "samples");
        for (File made : new File[] {config, pictures, elsewhere}) made.mkdirs();
        Object[][] cases = {
                {null, samples}, {"XDG_PICTURES_DIR=\"$HOME/图片\"", pictures},
                {"# XDG_PICTURES_DIR=\"$HOME/图片\"\n  XDG_PICTURES_DIR=\"" + elsewhere + "\"", elsewhere},
                {"XDG_DOCUMENTS_DIR=\"$HOME/图片\"", samples},
                {"XDG_PICTURES_DIR=\"$HOME/Pictures\"", samples}, // which is missing
                {"XDG_PICTURES_DIR=\"图片\"", samples}, // neither absolute nor in the home folder
        };
        File list = new File(config, "user-dirs.dirs");
        for (Object[] entry : cases) {
            list.delete();
            if (entry[0] != null) Files.writeString(list.toPath(), (String) entry[0]);
            expect(entry[1], Photos.picturesFolder(home, config, samples));
        }
    }

    /** As the app's other files: the body photos above all. */
    private static void picturesAreTheUsersAlone(File folder) throws Exception {
        folder.mkdirs();
        for (File earlier : folder.listFiles()) earlier.delete();
        File chosen = new File(folder.getParentFile(), "chosen.png");
        ImageIO.write(new BufferedImage(4, 4, BufferedImage.TYPE_INT_RGB), "png", chosen);
        // As an earlier version left it.
        File replaced = new File(folder, "photo_2.jpg");
        Files.writeString(replaced.toPath(), "an earlier photo");
        Files.setPosixFilePermissions(replaced.toPath(), PosixFilePermissions.fromString("rw-r--r--"));

        File added = new File(folder, "photo_1.jpg");
        expect(true, Photos.saveAsJpeg(chosen, added));
        expect(true, Photos.saveAsJpeg(chosen, replaced));
        for (File kept : new File[] {added, replaced, new File(QrCodes.save("gate:7", folder))}) {
            String permissions = PosixFilePermissions.toString(Files.getPosixFilePermissions(kept.toPath()));
            expect(kept.getName() + " rw-------", kept.getName() + " " + permissions);
            expect(true, ImageIO.read(kept) != null);
        }
        expect(3, folder.list().length);
    }

    /** As the cancel button does, so that the frame loop starts again; and the dimmer goes with the dialog. */
    private static void theBackKeyCancelsTheDialogOnTop() throws Exception {
        Message list = request("vValueList", "{'vValueList':['a','b','c']}");
        FutureTask<Answer> answer = new FutureTask<>(() -> ListPickers.list(list));
        EventQueue.invokeLater(answer);
        EventQueue.invokeAndWait(() -> expect(true, Dialogs.cancelTop()));
        expect(answer(6, ""), answer.get());
        EventQueue.invokeAndWait(() -> {
            expect(false, Dialogs.cancelTop());
            expect(0L, Arrays.stream(Window.getWindows()).filter(Window::isVisible).count());
        });
    }

    /** Opens a picker, selects the rows in its columns from the left, and presses a button. */
    private static Answer use(Callable<Answer> picker, String button, int... rows) throws Exception {
        FutureTask<Answer> answer = new FutureTask<>(picker);
        EventQueue.invokeLater(answer);
        // The dialog is modal, so this runs once it shows.
        EventQueue.invokeAndWait(() -> {
            List<Component> parts =
                    Arrays.stream(Window.getWindows()).filter(Window::isVisible).flatMap(JavaPartTest::allIn).toList();
            List<Component> columns = parts.stream().filter(Wheel.class ::isInstance).toList();
            for (int i = 0; i < rows.length; i++) {
                if (rows[i] != KEEP) ((Wheel<?>) columns.get(i)).choose(rows[i]);
            }
            for (Component part : parts) {
                if (typed != null && part instanceof JTextField field) field.setText(typed);
            }
            for (Component part : parts) {
                if (part instanceof JButton candidate && button.equals(candidate.getText())) candidate.doClick(0);
            }
        });
        return answer.get();
    }

    private static Stream<Component> allIn(Component part) {
        Component[] children = part instanceof Container container ? container.getComponents() : new Component[0];
        return Stream.concat(Stream.of(part), Arrays.stream(children).flatMap(JavaPartTest::allIn));
    }

    private static Message request(String... pairs) {
        Message message = new Message(0, 0, Message.toMap(pairs));
        message.params().replaceAll((key, value) -> json(value));
        message.params().put("msgName", "M");
        return message;
    }

    private static Answer answer(int action, String data) {
        return new Answer(action, json(data));
    }

    private static String json(String singleQuoted) {
        return singleQuoted.replace('\'', '"');
    }

    private static void expect(Object expected, Object actual) {
        if (expected.equals(actual)) return;
        failures++;
        new AssertionError("expected " + expected + ", got " + actual).printStackTrace();
    }
}
