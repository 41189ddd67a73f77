import { createRequire } from 'node:module';
import type { ComponentType, ReactElement, ReactNode } from 'react';
import type { Plugin } from 'vite';
import { APP_THEME_TOKEN } from '../src/app/utils/appTheme.ts';

const require = createRequire(import.meta.url);

type Antd = typeof import('antd');

/**
 * The interface components drawn from the window's start to the sign-in form: the shell, the
 * splash, the sign-in frame and form. Each component's styles do not depend on its props, so
 * one of each is enough. A component missing here still works: its styles are generated on
 * first use, as they would be without this list.
 */
function startupScreens(antd: Antd, h: typeof import('react').createElement): ReactElement {
  const { App, Button, Card, Dropdown, Form, Input, Space, Typography } = antd;
  const el = (type: ComponentType<any>, props: Record<string, unknown> | null = null, ...children: ReactNode[]) =>
    h(type, props, ...children);
  return el(
    App,
    null,
    el(Space, { direction: 'vertical' }, el(Typography.Text, null, 'text')),
    el(Dropdown, { menu: { items: [] } }, el(Button, null, 'theme')),
    el(
      Card,
      null,
      el(Typography.Title, { level: 3 }, 'title'),
      el(
        Form,
        { layout: 'vertical', requiredMark: false },
        el(Form.Item, { name: 'username', label: 'e-mail', rules: [{ required: true }] }, el(Input, { type: 'email' })),
        el(Form.Item, { name: 'password', label: 'password' }, el(Input.Password)),
        el(Button, { type: 'primary', htmlType: 'submit', block: true }, 'submit'),
      ),
      el(Button, { type: 'link' }, 'link'),
      el(Button, { type: 'text' }, 'text'),
    ),
  );
}

/**
 * The styles of the start-up screens' interface components in the light theme, as a style sheet
 * with the index the component library reads at start to skip generating them again (it would
 * otherwise build and insert each component's styles on their first use, the bulk of the first
 * render's time). The dark theme, the less common start, is left to the library as before: its
 * sheet would double what every start parses.
 */
export function startupStyleSheet(): string {
  const React = require('react') as typeof import('react');
  const { renderToString } = require('react-dom/server') as typeof import('react-dom/server');
  const antd = require('antd') as Antd;
  const cssinjs = require('@ant-design/cssinjs') as typeof import('@ant-design/cssinjs');
  const cache = cssinjs.createCache();
  renderToString(
    React.createElement(
      cssinjs.StyleProvider,
      { cache },
      React.createElement(
        antd.ConfigProvider,
        { theme: { algorithm: antd.theme.defaultAlgorithm, token: APP_THEME_TOKEN } },
        startupScreens(antd, React.createElement),
      ),
    ),
  );
  return cssinjs.extractStyle(cache, { plain: true });
}

/**
 * Puts the start-up styles into the page itself, ahead of the application's own style sheets (as
 * the library places its generated ones). Added after the build's own pass over the page, whose
 * minifier would round the library's numbers and shift the layout by a fraction of a pixel.
 */
export function startupStyles(): Plugin {
  return {
    name: 'tovu-startup-styles',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler: (html) => {
        if (!html.includes('</title>')) throw new Error('index.html has no title to put the start-up styles after');
        const sheet = startupStyleSheet();
        return html.replace('</title>', () => `</title>\n    <style id="startup-styles">${sheet}</style>`);
      },
    },
  };
}
