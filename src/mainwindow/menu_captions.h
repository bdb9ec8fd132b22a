// The menu texts that other code names too: the captions of the commands that
// record their work in pending.ini (pending_work_table.cpp), which the start
// and the refusals quote. The menu items of form1_design.h take their
// captions from here, so each text is written once; a file of its own, so
// that the table (a format file, which knows nothing of Form1) reaches them
// without Form1's design.
#pragma once

namespace menu_caption {

// 文件 and the disc list's pop-up (pop4).
inline constexpr char Scan[] = "扫描光盘生成索引文件";
inline constexpr char ChangeDisc[] = "修改光盘名字、序号、备注和分类";
inline constexpr char DeleteDisc[] = "删除这张光盘";
inline constexpr char Import[] = "导入光盘索引文件";
inline constexpr char MirrorCopy[] = "把打标记的文件拷贝到硬盘形成映象文件";
inline constexpr char RemoveMarks[] = "删除光盘上的所有“钩”及映象文件的路径";
// The file list's pop-up (pop2): a row's remark and usage note, a copy.
inline constexpr char AddNotes[] = "修改或添加备注";
inline constexpr char AddExample[] = "修改或添加[使用情况]";
inline constexpr char DeleteCopy[] = "删除硬盘上对应的映象文件";
// 软件管理 and the software tree's pop-up (pop3).
inline constexpr char SaveSoftware[] = "保存软件说明";
inline constexpr char DeleteSoftware[] = "删除目录或软件";
inline constexpr char RenameSoftware[] = "修改目录或软件名";

}  // namespace menu_caption
