import { titleBarMouseDown } from '../titleBarMouseDown';
import { WindowButtons, isMac } from './WindowButtons';

/** The title bar of screens shown without the tab bar (the sign-in screens): a drag area and the window buttons. */
export function WindowTitleBar() {
  return (
    <header className="tab-bar" data-testid="window-title-bar" onMouseDown={titleBarMouseDown}>
      {isMac && <div className="tab-bar-mac-gap" />}
      <div style={{ flex: 1, alignSelf: 'stretch' }} data-testid="window-drag-area" onMouseDown={titleBarMouseDown} />
      <WindowButtons />
    </header>
  );
}
