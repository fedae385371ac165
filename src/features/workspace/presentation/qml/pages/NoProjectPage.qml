pragma ComponentBehavior: Bound
import QtQuick
import Vantrel.Controls
import Vantrel.Workspace

// The page while there are no projects.
Item {
    id: page
    objectName: "no-project-state"
    property bool createProjectAvailable: false
    signal createProjectRequested()

    EmptyState {
        anchors.fill: parent
        iconName: "folder"
        title: L10n.zh ? "还没有项目" : "No projects yet"
        message: L10n.zh ? "创建第一个项目，用来维护账号、演示模板和运行实例。"
                         : "Create your first project to manage accounts, demo templates, and run instances."
        primaryLabel: L10n.zh ? "创建第一个项目" : "Create first project"
        primaryIcon: "plus"
        primaryKey: "no-project-create-button"
        primaryAvailable: page.createProjectAvailable
        onPrimaryRequested: page.createProjectRequested()
        footnote: L10n.zh ? "创建后，下一步先添加或批量导入角色账号。"
                          : "After creation, add or bulk-import role accounts first."
    }
}
